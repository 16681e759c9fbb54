/*
 * Sells and restores store products through `Services::Purchases()` and reports each result as a
 * message to `s_billing_system_go`. `GetInstance` hands out one shared `StoreCarrier`, which looks
 * products up in `BillingSystem` by their store id. The static flags are the second channel: a
 * restore sets them, and `BillingSystem` polls them while it waits. The receiver must be
 * registered before a purchase starts, or its answers go nowhere.
 */
#include "game/online/billing_carrier_base.h"

#include "engine/base/class_state.h"

#include "game/online/billing_item.h"
#include "game/online/billing_system.h"
#include "services/app_store.h"
#include "services/services.h"

namespace vantora {

VANTORA_CLASS_STATE(BillingCarrierBase,
                    ClassState::StartingValues(BillingCarrierBase::s_billing_carrier_type,
                                               BillingCarrierBase::s_billing_system_go,
                                               BillingCarrierBase::s_initalized, BillingCarrierBase::s_init_called,
                                               BillingCarrierBase::s_restore_transaction_finished,
                                               BillingCarrierBase::s_restore_transaction_success,
                                               BillingCarrierBase::s_inside_restore_transactions,
                                               BillingCarrierBase::s_inside_purchase));
namespace {

/// Sells through the platform's store. Purchases and restores work before it is initialised, too.
class StoreCarrier final : public BillingCarrierBase {
 public:
  void InitializeAppMy() override {
    // The exchange lets only the first call reach the store. `s_initalized` follows later, when
    // the store calls back, so the two flags can differ.
    if (!std::exchange(s_init_called, true)) Services::Purchases().Initialise([] { s_initalized = true; });
  }

  void DoBilling(const std::string& product_id) override {
    const std::optional<Product> product = ProductOf(product_id);
    // An unknown product is answered at once, inside this call, so the buyer is not left waiting.
    if (!product) return Answer("OnBillingPurchaseFailed", product_id);
    // The id is captured by value because the store may answer after the caller's string is gone.
    Services::Purchases().Purchase(*product, [product_id](PurchaseResult result) {
      switch (result) {
        case PurchaseResult::kPurchased: return Answer("OnBillingProcessPurchase", product_id);
        case PurchaseResult::kFailed: return Answer("OnBillingPurchaseFailed", product_id);
        case PurchaseResult::kDeferred: return Answer("OnBillingPurchaseDeferred", product_id);
      }
    });
  }

  std::string GetLocalizedPriceString(const std::string& product_id) override {
    const std::optional<Product> product = ProductOf(product_id);
    return product ? Services::Purchases().PriceText(*product) : "";
  }

  void RestoreTransactions() override {
    // Both flags are cleared before the store is asked. Clearing them afterwards could wipe out an
    // answer given during the call.
    s_restore_transaction_finished = s_restore_transaction_success = false;
    Services::Purchases().Restore([](const std::optional<std::vector<std::string>>& owned) {
      for (const std::string& id : owned.value_or(std::vector<std::string>())) Answer("OnBillingProcessPurchase", id);
      // Set even when the store gave no list, so that the waiting routine can stop before its
      // timeout.
      s_restore_transaction_finished = true;
      // The settings say that purchases were restored only where something was: a store that answers with none
      // restored nothing.
      s_restore_transaction_success = owned && !owned->empty();
    });
  }

 private:
  static std::optional<Product> ProductOf(const std::string& product_id) {
    const Ref<BillingItem> item = BillingSystem::FindProduct(product_id);
    return item ? std::optional(Product{product_id, item->price, item->one_time}) : std::nullopt;
  }

  static void Answer(MessageName message, const std::string& product_id) {
    // Without a receiver the answer is dropped.
    if (s_billing_system_go) s_billing_system_go->Send(message, product_id);
  }
};

}  // namespace

std::unique_ptr<BillingCarrierBase> BillingCarrierBase::s_instance;

BillingCarrierBase& BillingCarrierBase::GetInstance() {
  if (!s_instance) s_instance = std::make_unique<StoreCarrier>();
  return *s_instance;
}

}  // namespace vantora
