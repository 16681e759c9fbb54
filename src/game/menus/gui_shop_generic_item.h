#pragma once

#include <optional>

#include "engine/world/component.h"
#include "game/online/billing_item_type.h"
#include "game/progress/currency_type.h"
#include "game/progress/reward_type.h"

namespace vantora {

class BillingItem;
class Particles;
struct Reward;
class UILabel;
class UISprite;

/// One reward's row in an entry of the store.
class GuiRewardItem : public Component {
 public:
  static void Describe(Type<GuiRewardItem>& type);

  RewardType reward_type = RewardType::RT_NONE;
  int reward_ix = -1;  ///< With RT_NONE, the row shows the reward at this place in the item's list.
  Ref<UILabel> reward_amount_label;
  Ref<UILabel> reward_amount_plus_label;  ///< The same, after "+ ".
  Ref<UILabel> reward_name_label;         ///< Left as the scene set it, as is the sprite.
  Ref<UISprite> reward_sprite;

  void SetReward(const Reward& reward);
  void UpdateGui();

 private:
  std::optional<int> m_reward_amount;
};

/// One entry of the store. Its reward rows are the active `GuiRewardItem`s below it.
class GuiShopGenericItem : public Component {
 public:
  static void Describe(Type<GuiShopGenericItem>& type);

  BillingItemType billing_item_type = BillingItemType::BIT_NONE;
  Ref<UILabel> reward_amount_label;  ///< Of the first reward.
  Ref<UILabel> price_label;
  Ref<UISprite> check_mark;
  Ref<Object> purchased_root;   ///< Shown once any of its lasting rewards is owned.
  Ref<Object> buy_button_root;  ///< Hidden once all of them are.
  Ref<Object> purchase_deferred_root;
  Ref<Object> internet_error;  ///< In place of a price that the store did not give.

  void OnCreate() override;
  void OnEnable() override { UpdateGui(); }
  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;
  void OnFrame() override;

  void UpdateGui();
  void BuyItem();
  void SetChecked(bool checked);

  // Each gives a neutral value if the store has no such item.
  std::string GetLocalizedPriceString() const;
  int GetFirstRewardAmount() const;
  int GetPrice() const;
  CurrencyType GetCurrencyType() const;
  std::string GetCurrencyName() const;
  std::string GetDescription() const;
  bool CanBuy() const;

 private:
  Ref<BillingItem> Item() const;
  void BindRewards();
  void DrawPrice();
  void DrawBuyButton();
  Routine BuyItemCR();

  bool m_checked = false;
  std::vector<Ref<GuiRewardItem>> m_rewards;
  std::vector<Ref<Particles>> m_particle_systems;
};

}  // namespace vantora
