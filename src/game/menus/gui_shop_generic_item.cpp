/*
 * Draws one entry of the store from the item that BillingSystem holds for it, and starts its
 * purchase. UpdateGui is the one path to the screen: it hands the item's rewards to the rows,
 * draws price, marks and button, then lets the rows draw themselves. The item is looked up afresh
 * at each use, since it may be absent, and neutral values are shown then. A purchase runs as a
 * routine that waits for the billing dialog to close and then redraws.
 */
#include "game/menus/gui_shop_generic_item.h"

#include <algorithm>

#include "engine/particles/particles.h"
#include "engine/ui/ui_key_nav_entry.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_sprite.h"
#include "engine/world/type.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/gui_shop_iap.h"
#include "game/online/billing_item.h"
#include "game/online/billing_system.h"
#include "game/progress/reward.h"

namespace vantora {

VANTORA_COMPONENT(GuiRewardItem);

void GuiRewardItem::Describe(Type<GuiRewardItem>& type) {
  type.Field("reward_type", &GuiRewardItem::reward_type)
      .Field("reward_ix", &GuiRewardItem::reward_ix)
      .Field("reward_amount_label", &GuiRewardItem::reward_amount_label)
      .Field("reward_amount_plus_label", &GuiRewardItem::reward_amount_plus_label)
      .Field("reward_name_label", &GuiRewardItem::reward_name_label)
      .Field("reward_sprite", &GuiRewardItem::reward_sprite)
      .Message("UpdateGui", &GuiRewardItem::UpdateGui);
}

// Keeps only the amount, so a later change to the reward shows only after BindRewards has run
// again.
void GuiRewardItem::SetReward(const Reward& reward) { m_reward_amount = reward.reward; }

void GuiRewardItem::UpdateGui() {
  // A row that was never given a reward keeps the text it has from the scene.
  if (!m_reward_amount) return;
  SetText(reward_amount_label, std::to_string(*m_reward_amount));
  SetText(reward_amount_plus_label, "+ " + std::to_string(*m_reward_amount));
}

VANTORA_COMPONENT(GuiShopGenericItem);

// ShopIAPUpdateGui reaches the entries by the text "UpdateGui", so that message name has to stay
// the same on both sides.
void GuiShopGenericItem::Describe(Type<GuiShopGenericItem>& type) {
  using Self = GuiShopGenericItem;
  type.Field("billing_item_type", &Self::billing_item_type)
      .Field("reward_amount_label", &Self::reward_amount_label)
      .Field("price_label", &Self::price_label)
      .Field("check_mark", &Self::check_mark)
      .Field("purchased_root", &Self::purchased_root)
      .Field("buy_button_root", &Self::buy_button_root)
      .Field("purchase_deferred_root", &Self::purchase_deferred_root)
      .Field("internet_error", &Self::internet_error)
      .Message("UpdateGui", &Self::UpdateGui)
      .Message("BuyItem", &Self::BuyItem)
      .Message("SetChecked", &Self::SetChecked);
}

// The rows are gathered once, so one added later gets no reward.
void GuiShopGenericItem::OnCreate() { m_rewards = GetObject().GetAllInTree<GuiRewardItem>(); }

void GuiShopGenericItem::CheckContent(std::vector<std::string>& problems) const {
  CheckSpendsOnPurpose(buy_button_root, "buy_button_root", problems);
}

void GuiShopGenericItem::OnStart() {
  UpdateGui();
  m_particle_systems = GetObject().GetAllInTree<Particles>();
}

// Its effects keep playing over a paused mission.
void GuiShopGenericItem::OnFrame() {
  if (Clock::Scale() != 0) return;
  for (const Ref<Particles>& particles : m_particle_systems) particles->Advance(Clock::UnscaledDelta());
}

void GuiShopGenericItem::UpdateGui() {
  BindRewards();
  DrawPrice();
  // One owned reward is enough here, while the buy button goes only when all are owned: with one
  // of two owned, both are shown.
  SetShown(purchased_root, BillingSystem::HasSomePersistentRewards(billing_item_type));
  DrawBuyButton();
  SetShown(purchase_deferred_root, Item() && Item()->is_deferred_purchase);
  SetText(reward_amount_label, std::to_string(GetFirstRewardAmount()));
  SetShown(check_mark, m_checked);
  for (const Ref<GuiRewardItem>& row : m_rewards) row->UpdateGui();
}

void GuiShopGenericItem::BindRewards() {
  if (!Item()) return;
  const std::vector<Reward>& rewards = Item()->rewards.rewards_list;
  for (int i = 0; i < std::ssize(rewards); ++i) {
    // The first matching row wins, by place or by type. If places 0 and 1 hold the same type and
    // the first row asks for that type, both are written to it and it ends with the amount from
    // place 1.
    const auto row = std::ranges::find_if(m_rewards, [&](const Ref<GuiRewardItem>& candidate) {
      const bool by_place = candidate->reward_type == RewardType::RT_NONE && candidate->reward_ix == i;
      return by_place || candidate->reward_type == rewards[i].reward_type;
    });
    if (row != m_rewards.end()) (*row)->SetReward(rewards[i]);
  }
}

void GuiShopGenericItem::DrawPrice() {
  if (!price_label) return;
  const std::string price = GetLocalizedPriceString();
  // An absent item gives an empty price too. With no internet_error object, the label itself
  // carries the message; otherwise it is left blank.
  SetShown(internet_error, price.empty());
  price_label->SetText(price.empty() && !internet_error ? UILanguageTable::Get("SID_No_internet") : price);
}

void GuiShopGenericItem::DrawBuyButton() {
  if (!buy_button_root) return;
  // Read before SetActive, so that the selection moves only in the redraw that hides the button,
  // and not in each later one.
  const bool was_shown = buy_button_root->IsActiveSelf();
  buy_button_root->SetActive(!BillingSystem::HasAllPersistentRewards(billing_item_type));
  const Ref<UIKeyNavEntry> navigation = buy_button_root->Get<UIKeyNavEntry>();
  if (navigation && was_shown && !buy_button_root->IsActiveSelf()) navigation->SelectOtherButtonQyr();
}

void GuiShopGenericItem::BuyItem() { StartRoutine(BuyItemCR()); }

Routine GuiShopGenericItem::BuyItemCR() {
  // Its button is hidden then, but a message can still arrive, and the price would buy nothing new.
  if (!BillingSystem::HasAllPersistentRewards(billing_item_type)) BillingSystem::BuyItem(billing_item_type, false);
  while (GuiBillingDialog::IsActive()) co_await NextFrame();
  // The dialog's closing says nothing of the outcome, so the entry is simply drawn from what is
  // owned now.
  UpdateGui();
}

void GuiShopGenericItem::SetChecked(bool checked) {
  m_checked = checked;
  UpdateGui();
}

Ref<BillingItem> GuiShopGenericItem::Item() const { return BillingSystem::GetItem(billing_item_type); }

std::string GuiShopGenericItem::GetLocalizedPriceString() const {
  return Item() ? Item()->GetLocalizedPriceString() : "";
}

int GuiShopGenericItem::GetFirstRewardAmount() const { return Item() ? Item()->GetFirstRewardAmount() : 0; }

int GuiShopGenericItem::GetPrice() const { return Item() ? Item()->price : 0; }

CurrencyType GuiShopGenericItem::GetCurrencyType() const {
  return Item() ? Item()->currency_type : CurrencyType::CT_NONE;
}

std::string GuiShopGenericItem::GetCurrencyName() const {
  return Item() && Item()->currency_type == CurrencyType::CT_RMB ? "RMB " : " ";
}

std::string GuiShopGenericItem::GetDescription() const { return Item() ? Item()->description : " "; }

bool GuiShopGenericItem::CanBuy() const { return Item() && Item()->CanBuy(); }

}  // namespace vantora
