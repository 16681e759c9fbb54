#pragma once

#include <string>

#include "engine/world/component.h"
#include "game/online/billing_item_type.h"
#include "game/progress/currency_type.h"
#include "game/progress/reward.h"

namespace vantora {

/// One thing for sale, on a child of the billing object. Remote configuration may replace its price and rewards.
class BillingItem : public Component {
 public:
  static void Describe(Type<BillingItem>& type);

  BillingItemType item_type = BillingItemType::BIT_NONE;
  RewardsPackage rewards;
  CurrencyType currency_type = CurrencyType::CT_NONE;  ///< `CT_RMB` is bought through the store carrier.
  int price = 0;                                       ///< For `CT_RMB`, in hundredths.
  std::string description;
  bool one_time = false;              ///< Can be owned only once, and can be restored.
  std::string store_to_cloud_name;    ///< The saved value that sums what was spent on it; may be empty.
  std::string unibill_id;             ///< The store's product id; required for `CT_RMB`.
  bool is_deferred_purchase = false;  ///< Its purchase is waiting for approval.

  bool CanBuy() const;
  /// For in-game currency. False if the balance is too low.
  bool Buy();
  /// Hands over the rewards and reports the purchase.
  void Deliver();

  int GetFirstRewardAmount() const;
  RewardType GetFirstRewardType() const;
  const std::string& GetDescription() const { return description; }
  std::string GetCurrencyName() const;
  /// Empty while the store cannot be reached.
  std::string GetLocalizedPriceString() const;

  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace vantora
