/*
 * Draws one achievement as a list entry: text, icon, progress, reward and the button to claim it.
 * SetAchievement only stores the goal and passes it to the rewards package, so UpdateGui has to
 * follow before the entry shows it. UpdateGui reads the goal afresh each time and falls back to
 * ShowEmpty when there is none.
 */
#include "game/menus/gui_achievement_item.h"

#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/hud/gui_rewards_package.h"
#include "game/menus/gui_event_weapon.h"
#include "game/progress/achievement_ex.h"

namespace vantora {

VANTORA_COMPONENT(GuiAchievementItem);

void GuiAchievementItem::Describe(Type<GuiAchievementItem>& type) {
  type.Field("info_label", &GuiAchievementItem::info_label)
      .Field("icon_ui_texture", &GuiAchievementItem::icon_ui_texture)
      .Field("hide_icon_on_complete", &GuiAchievementItem::hide_icon_on_complete)
      .Field("completed_checker_sprite", &GuiAchievementItem::completed_checker_sprite)
      .Field("star_ui_toggle", &GuiAchievementItem::star_ui_toggle)
      .Field("count_label", &GuiAchievementItem::count_label)
      .Field("claim_reward_button", &GuiAchievementItem::claim_reward_button)
      .Field("reward_amount_label", &GuiAchievementItem::reward_amount_label)
      .Field("reward_sprite", &GuiAchievementItem::reward_sprite)
      .Field("progress_slider", &GuiAchievementItem::progress_slider)
      .Field("gui_rewards_package", &GuiAchievementItem::gui_rewards_package)
      .Field("gui_event_weapon", &GuiAchievementItem::gui_event_weapon)
      .Message("UpdateGui", &GuiAchievementItem::UpdateGui);
}

// None is accepted and makes the next UpdateGui draw an empty entry. The rewards package is given
// only goals that have rewards, and otherwise keeps what it had.
void GuiAchievementItem::SetAchievement(Ref<Achievement> achievement) {
  m_achievement = achievement;
  if (!gui_rewards_package || !achievement || !achievement->GetRewardsPackage()) return;
  gui_rewards_package->SetAchievement(achievement);
  gui_rewards_package->SetRewardsPackage(achievement);
}

void GuiAchievementItem::UpdateGui() {
  if (!m_achievement) return ShowEmpty();
  const Achievement& goal = *m_achievement;
  SetText(info_label, UILanguageTable::Get(goal.GetIdentifier()));
  // A condition count of 5 reads "x5".
  SetText(count_label, fmt::format("x{}", goal.GetConditionCount()));
  SetShown(completed_checker_sprite, goal.done);
  if (star_ui_toggle) star_ui_toggle->SetOn(goal.done);
  ShowTexture(icon_ui_texture, hide_icon_on_complete && goal.done ? nullptr : goal.icon);
  // All three conditions must hold. A finished, unclaimed goal whose first reward is 0 gets no
  // button.
  SetShown(claim_reward_button, goal.done && !goal.m_claimed_reward && goal.GetFirstRewardAmount() > 0);
  // Shown again explicitly, because ShowEmpty may have hidden it earlier.
  SetShown(reward_amount_label, true);
  SetNumber(reward_amount_label, goal.GetFirstRewardAmount());
  if (gui_rewards_package) gui_rewards_package->UpdateGui(goal.GetAchievementProgress());
  if (progress_slider) ShowMissionProgress();

  SetShown(gui_event_weapon, goal.IsAchievementEx());
  // Going on only when the widget is shown limits the cast below to goals that are an
  // AchievementEx.
  if (!IsShown(gui_event_weapon)) return;
  gui_event_weapon->SetAchievement(m_achievement.As<AchievementEx>());
  gui_event_weapon->UpdateGui();
}

// Expects both the goal and the slider to be set, which UpdateGui has tested.
void GuiAchievementItem::ShowMissionProgress() {
  constexpr Color kUndecided{1, 0.55f, 0, 1};
  const float value = m_achievement->GetMissionProgressBarValue();
  progress_slider->SetValue(value);
  if (!progress_slider->foreground) return;
  // Progress of these two kinds is drawn in orange until the mission is won, and in white after
  // that. Other kinds are white throughout.
  const bool needs_victory = m_achievement->calc_type == eAchievementCalcType::AC_LEVEL_COMPLETED ||
                             m_achievement->calc_type == eAchievementCalcType::AC_MAX;
  const Color color = needs_victory && !globals::IsInsideMissionVictory() ? kUndecided : kWhite;
  // At exactly 0 the bar is fully transparent. With AC_MAX, a value of 0.4 and no victory yet, it
  // is opaque orange.
  progress_slider->foreground->SetColor(color.WithAlpha(value == 0 ? 0 : 1));
}

void GuiAchievementItem::ShowEmpty() {
  SetText(info_label, " ");
  SetText(count_label, " ");
  SetShown(completed_checker_sprite, false);
  SetShown(icon_ui_texture, false);
  SetShown(claim_reward_button, false);
  SetShown(reward_amount_label, false);
  SetShown(reward_sprite, false);
  SetShown(gui_event_weapon, false);
  if (star_ui_toggle) star_ui_toggle->SetOn(false);
}

}  // namespace vantora
