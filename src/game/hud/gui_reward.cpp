/*
 * Draws one reward and claims it when its button is pressed. The reward is either a place in a
 * record's package, looked up again at each use, or a copy that the widget owns. `SetReward` has
 * to come before `UpdateGui`, which hides a widget that has no reward. A claim changes this widget
 * at once, and then tells the events screen and the achievements page if they are there.
 */
#include "game/hud/gui_reward.h"

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/global_resources.h"
#include "game/hud/gui_rewards_package.h"
#include "game/menus/gui_achievements.h"
#include "game/menus/gui_events.h"
#include "game/progress/achievement.h"
#include "game/progress/achievement_ex.h"

namespace vantora {

VANTORA_COMPONENT(GuiReward);

void GuiReward::Describe(Type<GuiReward>& type) {
  type.Field("condition_label", &GuiReward::condition_label)
      .Field("reward_amount_label", &GuiReward::reward_amount_label)
      .Field("reward_icon", &GuiReward::reward_icon)
      .Field("star_sprite", &GuiReward::star_sprite)
      .Field("claim_reward_button", &GuiReward::claim_reward_button)
      .Field("challenger_ui_texture", &GuiReward::challenger_ui_texture)
      .Field("background", &GuiReward::background)
      .Field("background_completed", &GuiReward::background_completed)
      .Message("UpdateGui", static_cast<void (GuiReward::*)()>(&GuiReward::UpdateGui))
      .Message("OnClaimReward", &GuiReward::OnClaimReward);
}

void GuiReward::SetReward(Ref<Achievement> owner, std::size_t index) {
  m_owner = owner;
  m_index = index;
  // `GetReward` prefers the widget's own copy, so one left from before would hide the record's
  // reward.
  m_own_reward.reset();
}

void GuiReward::SetReward(const Reward& reward) { m_own_reward = reward; }

// The pointer leads into the package's list or into this widget, so use it at once and do not keep
// it. An index past the list gives null: with 3 rewards, index 3 has none.
Reward* GuiReward::GetReward() {
  if (m_own_reward) return &*m_own_reward;
  RewardsPackage* package = m_owner ? m_owner->GetRewardsPackage() : nullptr;
  return package && m_index < package->rewards_list.size() ? &package->rewards_list[m_index] : nullptr;
}

void GuiReward::UpdateGui(int progress, bool is_score_position, const GuiRewardsPackage* package) {
  const Reward* reward = GetReward();
  // Hides the whole widget when there is no reward; `GuiRewardsPackage` counts the widgets that
  // still show after this.
  GetObject().SetActive(reward);
  if (!reward) return;

  const bool claimed = reward->m_claimed;
  const Ref<Texture> icon = GlobalResources::GetRewardIcon(reward->reward_type);
  // A single item shows its icon alone; the number appears from 2 up.
  SetShown(reward_amount_label, reward->reward > 1);
  SetNumber(reward_amount_label, reward->reward);
  SetShown(reward_icon, true);
  if (reward_icon) reward_icon->SetTexture(icon);
  if (package && package->use_colors) {
    if (reward_amount_label) reward_amount_label->SetColor(claimed ? package->label_color : package->label_color_dark);
    if (reward_icon) reward_icon->SetColor(claimed ? package->icon_color : package->icon_color_dark);
  }

  if (claim_reward_button) {
    // The button may be hidden from an earlier update, so the search has to include inactive
    // objects.
    if (const auto button_icon = claim_reward_button->GetInTree<UITexture>(Inactive::kInclude))
      button_icon->SetTexture(icon);
    // With a condition of 10, a progress of 3 reaches it as a place on a leaderboard but not as a
    // count. A reward whose condition is 0 never shows its button.
    const bool reached = is_score_position ? progress <= reward->condition : progress >= reward->condition;
    claim_reward_button->SetActive(reached && reward->condition > 0 && !claimed);
  }
  SetShown(background, !claimed);
  SetShown(background_completed, claimed);
  SetShown(condition_label, true);
  SetNumber(condition_label, reward->condition);
  SetShown(star_sprite, true);
  if (star_sprite) star_sprite->SetColor(progress >= reward->condition && reward->condition > 0 ? kWhite : kBlack);
  SetShown(challenger_ui_texture, true);
}

// Does not read the reward again: for new progress or a new claim, call the overload that takes
// the progress.
void GuiReward::UpdateGui() {
  if (star_sprite) star_sprite->MarkChanged();
}

void GuiReward::OnClaimReward() {
  Reward* reward = GetReward();
  if (!reward) return;
  // Another panel may show the same reward, with its button still up.
  const bool due = !reward->m_claimed || m_own_reward;
  if (due) reward->ClaimReward();
  // Runs even if nothing was due, so that a widget still offering a reward claimed elsewhere
  // catches up.
  SetShown(background, false);
  SetShown(background_completed, true);
  SetShown(claim_reward_button, false);
  if (due && GuiEvents::s_instance) {
    GuiEvents::s_instance->PlayRewardParticleEffect(reward->reward_type, GetObject(), reward->reward);
    // The map's panel of the same event stays in view behind the result page, and would still offer this reward.
    GuiEvents::s_instance->UpdateRewardsGuiOf(m_owner);
  }
  const Ref<GuiAchievements> page = GuiAchievements::s_instance;
  if (page && page->GetObject().IsActive()) page->UpdateCollectRewardButton();
}

}  // namespace vantora
