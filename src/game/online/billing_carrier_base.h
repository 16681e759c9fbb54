#pragma once

#include <memory>
#include <string>

#include "engine/base/enum.h"
#include "engine/base/ref.h"

namespace vantora {

class Object;

VANTORA_ENUM(BillingCarrierType, BCT_NONE, BCT_STORE);

/// The way to a store that sells for real money. It answers by messages to `s_billing_system_go`.
class BillingCarrierBase {
 public:
  static inline BillingCarrierType s_billing_carrier_type = BillingCarrierType::BCT_STORE;
  static inline Ref<Object> s_billing_system_go;
  static inline bool s_initalized = false;
  static inline bool s_init_called = false;
  static inline bool s_restore_transaction_finished = false;
  static inline bool s_restore_transaction_success = false;
  static inline bool s_inside_restore_transactions = false;
  static inline bool s_inside_purchase = false;

  static BillingCarrierBase& GetInstance();

  virtual ~BillingCarrierBase() = default;

  virtual void InitializeAppMy() {}
  /// Answered once, with "OnBillingProcessPurchase", "OnBillingPurchaseFailed" or "OnBillingPurchaseDeferred".
  virtual void DoBilling(const std::string& product_id) {}
  virtual std::string GetLocalizedPriceString(const std::string& product_id) { return " "; }
  /// Sends "OnBillingProcessPurchase" for each lasting purchase.
  virtual void RestoreTransactions() {}

 private:
  static std::unique_ptr<BillingCarrierBase> s_instance;
};

}  // namespace vantora
