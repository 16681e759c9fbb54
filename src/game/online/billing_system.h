#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/world/component.h"
#include "game/online/billing_item_type.h"

namespace vantora {

class BillingItem;

/// Sells the `BillingItem`s below it. It needs a root object of its own, which it keeps for the whole run, and must be
/// created before the mission table starts, or cached remote prices are missed.
class BillingSystem : public Component {
 public:
  static void Describe(Type<BillingSystem>& type);

  static inline Ref<BillingSystem> s_instance;
  static inline std::function<void(bool)> on_buy_finished_cb;

  std::vector<Ref<BillingItem>> m_billing_items;

  static Ref<BillingItem> GetItem(BillingItemType type);
  /// By the store's id for it; none for an empty id.
  static Ref<BillingItem> FindProduct(const std::string& product_id);
  static void BuyItem(BillingItemType type, bool debug = false);
  /// `finished` learns whether the item was bought. It replaces a callback that is still waiting.
  static void BuyItem(BillingItemType type, std::function<void(bool)> finished);
  static bool HasAllPersistentRewards(BillingItemType type);
  static bool HasSomePersistentRewards(BillingItemType type);
  static void RestoreTransactions();

  void UpdateFromGameData();

  // The store carrier's answers
  void OnBillingProcessPurchase(std::string product_id);
  void OnBillingPurchaseFailed(std::string product_id);
  void OnBillingPurchaseDeferred(std::string product_id);
  void OnBillingStartingDeferredWaiting(std::string product_id);
  void OnHideDialog();

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  Routine BuyItemCR(BillingItemType type);
  Routine RestoreTransactionsCR();
  void EndStorePurchase();
};

}  // namespace vantora
