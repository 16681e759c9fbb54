/*
 * Runs every purchase and restore, from the request to the delivered rewards. `BuyItem` stores the
 * buyer's callback and starts a routine: in-game currency is settled there, while `CT_RMB` opens a
 * dialog and goes to the carrier, whose answer comes back as one of the `OnBilling` messages.
 * `s_inside_purchase` and `s_inside_restore_transactions` on the carrier mark which kind of work
 * is under way. The static lookups depend on the instance that `OnCreate` sets, and find nothing
 * before that.
 */
#include "game/online/billing_system.h"

#include <algorithm>
#include <set>

#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/core/global_player_data.h"
#include "game/menus/gui_shop_iap.h"
#include "game/online/billing_carrier_base.h"
#include "game/online/billing_item.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/game_data_wrapper.h"

namespace vantora {
namespace {

// The longest wait for the store's answer to a restore, measured by `Clock::RealTime`.
constexpr float kRestoreTimeout = 10;
// Added after that wait, whether or not an answer came.
constexpr float kRestorePause = 1;

// Returns the first match in list order, so a later item with the same type or store id cannot be
// reached.
Ref<BillingItem> FindItem(const std::function<bool(const BillingItem&)>& wanted) {
  if (!BillingSystem::s_instance) return nullptr;
  for (const Ref<BillingItem>& item : BillingSystem::s_instance->m_billing_items) {
    if (wanted(*item)) return item;
  }
  return nullptr;
}

bool IsOwned(const Reward& reward) { return Reward::HasPersistentReward(reward.reward_type); }

void AnswerBuyer(bool bought) {
  // The callback is taken out before it is called. It can therefore start another purchase with a
  // callback of its own, and a second answer does not call it again.
  if (const auto finished = std::exchange(BillingSystem::on_buy_finished_cb, {})) finished(bought);
}

void AddSpending(std::string_view key, int amount) {
  // The sum is made in double because two ints can exceed the int range: 2147483000 + 999 is above
  // 2147483647.
  CloudPrefsWrapper::SetInt(key, ToInt(static_cast<double>(CloudPrefsWrapper::GetInt(key)) + amount));
}

/// False, and no change, if a value is missing or of the wrong kind.
bool Configure(BillingItem& item, const GameDataItem& data) {
  const auto text = [&](std::string_view name) { return data.Find(name) ? data.Find(name)->AsString() : nullptr; };
  const double* price = data.Find("Price") ? data.Find("Price")->AsNumber() : nullptr;
  // Everything is checked before the first assignment, so a bad entry cannot leave an item with a
  // new price and old rewards.
  if (!price || !text("Currency_Type") || !text("Description") || !text("Rewards")) return false;
  item.currency_type = QyrJSON::parseEnum<CurrencyType>(*text("Currency_Type"));
  item.price = ToInt(*price);
  item.description = *text("Description");
  item.rewards.rewards_list = Reward::DeserializeRewards(*text("Rewards"), nullptr);
  return true;
}

}  // namespace

VANTORA_COMPONENT(BillingSystem);
VANTORA_CLASS_STATE(BillingSystem,
                    ClassState::StartingValues(BillingSystem::s_instance, BillingSystem::on_buy_finished_cb));

void BillingSystem::Describe(Type<BillingSystem>& type) {
  type.Message("OnBillingProcessPurchase", &BillingSystem::OnBillingProcessPurchase)
      .Message("OnBillingPurchaseFailed", &BillingSystem::OnBillingPurchaseFailed)
      .Message("OnBillingPurchaseDeferred", &BillingSystem::OnBillingPurchaseDeferred)
      .Message("OnBillingStartingDeferredWaiting", &BillingSystem::OnBillingStartingDeferredWaiting)
      .Message("OnHideDialog", &BillingSystem::OnHideDialog)
      .Message("RestoreTransactions", &BillingSystem::RestoreTransactions);
}

// Duplicates matter because lookups stop at the first match. Empty store ids may repeat, as items
// sold for in-game currency need none.
void BillingSystem::CheckContent(std::vector<std::string>& problems) const {
  std::set<BillingItemType> kinds;
  std::set<std::string> products;
  for (const Ref<BillingItem>& item : GetObject().GetAllInTree<BillingItem>(Inactive::kInclude)) {
    if (!kinds.insert(item->item_type).second) problems.push_back("two items are " + NameOf(item->item_type));
    if (!item->unibill_id.empty() && !products.insert(item->unibill_id).second) {
      problems.push_back("two items have the unibill_id " + item->unibill_id);
    }
  }
}

void BillingSystem::OnCreate() {
  // A second billing object, such as one from a scene loaded again, removes itself before it can
  // replace the item list or the carrier's receiver.
  if (s_instance) return Destroy(&GetObject());
  s_instance = this;
  GetObject().KeepAcrossScenes();
  // Inactive children are included, so an item that is switched off can still be found when the
  // store answers for it.
  m_billing_items = GetObject().GetAllInTree<BillingItem>(Inactive::kInclude);
  BillingCarrierBase::s_billing_system_go = GetObject();
}

Ref<BillingItem> BillingSystem::GetItem(BillingItemType type) {
  return FindItem([type](const BillingItem& item) { return item.item_type == type; });
}

Ref<BillingItem> BillingSystem::FindProduct(const std::string& product_id) {
  // Items without a store id hold an empty one, so an empty search would otherwise match the first
  // of them.
  return FindItem([&](const BillingItem& item) { return !product_id.empty() && item.unibill_id == product_id; });
}

bool BillingSystem::HasAllPersistentRewards(BillingItemType type) {
  const Ref<BillingItem> item = GetItem(type);
  // `all_of` is true for an empty list, so without the size check an item with no rewards would
  // count as owned.
  return item && item->one_time && !item->rewards.rewards_list.empty() &&
         std::ranges::all_of(item->rewards.rewards_list, IsOwned);
}

bool BillingSystem::HasSomePersistentRewards(BillingItemType type) {
  const Ref<BillingItem> item = GetItem(type);
  return item && std::ranges::any_of(item->rewards.rewards_list, IsOwned);
}

void BillingSystem::UpdateFromGameData() {
  for (const Ref<BillingItem>& item : m_billing_items) {
    // Items with no remote entry keep the price and rewards they already have.
    const GameDataItem* data = GameDataWrapper::GetItem(NameOf(item->item_type));
    if (data && !Configure(*item, *data)) return;
  }
  GuiShopIAP::ShopIAPUpdateGui();
}

// The explicitly typed empty function selects the overload below. It also clears any callback
// still waiting.
void BillingSystem::BuyItem(BillingItemType type, bool debug) { BuyItem(type, std::function<void(bool)>()); }

void BillingSystem::BuyItem(BillingItemType type, std::function<void(bool)> finished) {
  if (!s_instance) return;
  // Stored before the routine starts, because a purchase with in-game currency is answered without
  // waiting for a frame.
  on_buy_finished_cb = std::move(finished);
  s_instance->StartRoutine(s_instance->BuyItemCR(type));
}

Routine BillingSystem::BuyItemCR(BillingItemType type) {
  const Ref<BillingItem> item = GetItem(type);
  if (!item) co_return;
  // In-game currency needs no dialog and no store: the buyer learns the result of `Buy` directly.
  if (item->currency_type != CurrencyType::CT_RMB) co_return AnswerBuyer(item->Buy());
  BillingCarrierBase::s_inside_purchase = true;
  GuiBillingDialog::ShowDialog();
  // The dialog gets a frame before the store is asked. The carrier may answer within `DoBilling`,
  // and that answer hides the dialog again.
  co_await NextFrame();
  BillingCarrierBase::GetInstance().DoBilling(item->unibill_id);
}

// Reached by new purchases and by each item that a restore brings back; both deliver the rewards.
void BillingSystem::OnBillingProcessPurchase(std::string product_id) {
  if (const Ref<BillingItem> item = FindProduct(product_id)) {
    item->Deliver();
    item->is_deferred_purchase = false;
    // What a restore brings back was paid for once, when it was first bought.
    if (!item->store_to_cloud_name.empty() && !BillingCarrierBase::s_inside_restore_transactions) {
      // A price of 499 adds 499 to the item's own total and to the total over all such items.
      AddSpending(item->store_to_cloud_name, item->price);
      AddSpending("spend_on_iap", item->price);
    }
  }
  AnswerBuyer(true);
  EndStorePurchase();
}

void BillingSystem::OnBillingPurchaseFailed(std::string product_id) {
  AnswerBuyer(false);
  if (const Ref<BillingItem> item = FindProduct(product_id)) item->is_deferred_purchase = false;
  EndStorePurchase();
}

// The buyer is not answered yet. The callback stays stored for a later success or failure, unless
// another `BuyItem` replaces it first.
void BillingSystem::OnBillingPurchaseDeferred(std::string product_id) {
  OnBillingStartingDeferredWaiting(std::move(product_id));
  EndStorePurchase();
}

void BillingSystem::OnBillingStartingDeferredWaiting(std::string product_id) {
  if (const Ref<BillingItem> item = FindProduct(product_id)) item->is_deferred_purchase = true;
}

void BillingSystem::OnHideDialog() { GuiBillingDialog::HideDialog(); }

// Shared by all three store answers, so that each closes the dialog, refreshes the shop and ends
// the purchase state.
void BillingSystem::EndStorePurchase() {
  OnHideDialog();
  GuiShopIAP::ShopIAPUpdateGui();
  BillingCarrierBase::s_inside_purchase = false;
}

void BillingSystem::RestoreTransactions() {
  if (s_instance) s_instance->StartRoutine(s_instance->RestoreTransactionsCR());
}

Routine BillingSystem::RestoreTransactionsCR() {
  // Must be set before the carrier is asked, because `OnBillingProcessPurchase` reads it to keep
  // restored items out of the spending totals.
  BillingCarrierBase::s_inside_restore_transactions = true;
  co_await NextFrame();
  BillingCarrierBase::GetInstance().RestoreTransactions();
  const float deadline = Clock::RealTime() + kRestoreTimeout;
  while (!BillingCarrierBase::s_restore_transaction_finished && Clock::RealTime() < deadline) co_await NextFrame();
  // The pause counts from the end of the wait: an answer after 2 seconds is shown after about 3,
  // and a missing one after about 11.
  const float pause_end = Clock::RealTime() + kRestorePause;
  while (Clock::RealTime() < pause_end) co_await NextFrame();
  co_await NextFrame();
  // Looked up only now, since the settings dialog may have been closed during the wait.
  if (const Ref<GlobalPlayerData> kept = GlobalPlayerData::s_instance; kept && kept->settings_dialog_instance) {
    kept->settings_dialog_instance->Broadcast("OnTransactionRestoredResult");
  }
  BillingCarrierBase::s_inside_restore_transactions = false;
}

}  // namespace vantora
