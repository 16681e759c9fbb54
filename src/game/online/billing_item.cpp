/*
 * Holds what one item costs and gives, and hands it over. In-game currency goes through `Buy`,
 * which charges the player and then calls `Deliver`; for `CT_RMB` the billing system calls
 * `Deliver` itself once the store has confirmed.
 */
#include "game/online/billing_item.h"

#include "engine/world/type.h"
#include "game/online/billing_carrier_base.h"
#include "game/online/qyr_analytics.h"
#include "game/progress/player_inventory.h"

namespace vantora {

VANTORA_COMPONENT(BillingItem);

void BillingItem::Describe(Type<BillingItem>& type) {
  type.Field("item_type", &BillingItem::item_type)
      .Field("rewards", &BillingItem::rewards)
      .Field("currency_type", &BillingItem::currency_type)
      .Field("price", &BillingItem::price)
      .Field("description", &BillingItem::description)
      .Field("one_time", &BillingItem::one_time)
      .Field("store_to_cloud_name", &BillingItem::store_to_cloud_name)
      .Field("unibill_id", &BillingItem::unibill_id)
      .Watch("is_deferred_purchase", &BillingItem::is_deferred_purchase);
}

void BillingItem::CheckContent(std::vector<std::string>& problems) const {
  if (currency_type == CurrencyType::CT_RMB && unibill_id.empty())
    problems.push_back("a CT_RMB item needs a unibill_id");
  if (rewards.rewards_list.empty()) problems.push_back("the item has no rewards, so buying it would give nothing");
}

// The balance for `CT_RMB` is the store's concern, so it always passes. Otherwise an exact balance
// is enough: 50 buys an item priced 50.
bool BillingItem::CanBuy() const {
  return currency_type == CurrencyType::CT_RMB || PlayerInventory::GetCurrency(currency_type) >= price;
}

// Callers must send `CT_RMB` items to the store instead, because `CanBuy` does not hold them back
// here.
bool BillingItem::Buy() {
  if (!CanBuy()) return false;
  // Negating as a double cannot overflow, which negating the lowest int would.
  PlayerInventory::AddCurrency(currency_type, ToInt(-static_cast<double>(price)));
  Deliver();
  return true;
}

void BillingItem::Deliver() {
  rewards.ClaimRewardsPackage();
  QyrAnalytics::OnBuyItem(NameOf(item_type), GetFirstRewardAmount(), NameOf(GetFirstRewardType()), price,
                          NameOf(currency_type));
}

int BillingItem::GetFirstRewardAmount() const { return rewards.GetFirstRewardAmount(); }

RewardType BillingItem::GetFirstRewardType() const {
  // The list may be empty, and `front()` on an empty list is undefined.
  return rewards.rewards_list.empty() ? RewardType::RT_NONE : rewards.rewards_list.front().reward_type;
}

std::string BillingItem::GetCurrencyName() const { return currency_type == CurrencyType::CT_RMB ? "RMB" : ""; }

std::string BillingItem::GetLocalizedPriceString() const {
  return BillingCarrierBase::GetInstance().GetLocalizedPriceString(unibill_id);
}

}  // namespace vantora
