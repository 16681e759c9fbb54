/*
 * Shows a record's rewards as a row of `GuiReward` widgets, with progress bars, a score and icons
 * for the record's rules. `SetRewardsPackage` gives each widget its index, and `UpdateGui` with
 * progress then redraws them all, or blanks the panel if there is no package. The icons come from
 * a second record, set through `SetAchievement`. Claims go through the widgets, so that their look
 * changes along with the reward.
 */
#include "game/hud/gui_rewards_package.h"

#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/global_resources.h"
#include "game/hud/gui_reward.h"
#include "game/hud/hud_helpers.h"
#include "game/progress/achievement.h"

namespace vantora {

namespace {

void ShowBar(UISlider* bar, float value) {
  if (!bar) return;
  bar->SetValue(value);
  // At exactly 0 the foreground turns fully transparent, so an empty bar shows no fill whatever
  // size the slider gives it.
  if (bar->foreground) bar->foreground->SetAlpha(value == 0 ? 0 : 1);
}

}  // namespace

VANTORA_COMPONENT(GuiRewardsPackage);

void GuiRewardsPackage::Describe(Type<GuiRewardsPackage>& type) {
  type.Field("info_label", &GuiRewardsPackage::info_label)
      .Field("count_label", &GuiRewardsPackage::count_label)
      .Field("icon_ui_texture", &GuiRewardsPackage::icon_ui_texture)
      .Field("completed_checker_sprite", &GuiRewardsPackage::completed_checker_sprite)
      .Field("star_ui_toggle", &GuiRewardsPackage::star_ui_toggle)
      .Field("claim_reward_button", &GuiRewardsPackage::claim_reward_button)
      .Field("reward_amount_label", &GuiRewardsPackage::reward_amount_label)
      .Field("reward_sprite", &GuiRewardsPackage::reward_sprite)
      .Field("progress_slider", &GuiRewardsPackage::progress_slider)
      .Field("progress_cur_slider", &GuiRewardsPackage::progress_cur_slider)
      .Field("progress_value_label", &GuiRewardsPackage::progress_value_label)
      .Field("score_root", &GuiRewardsPackage::score_root)
      .Field("score_label", &GuiRewardsPackage::score_label)
      .Field("show_one_score_icon", &GuiRewardsPackage::show_one_score_icon)
      .Field("show_zero_score", &GuiRewardsPackage::show_zero_score)
      .Field("no_cannon_root", &GuiRewardsPackage::no_cannon_root)
      .Field("airplane_icon", &GuiRewardsPackage::airplane_icon)
      .Field("add_score_text_before_value", &GuiRewardsPackage::add_score_text_before_value)
      .Field("add_max_after_value", &GuiRewardsPackage::add_max_after_value)
      .Field("gui_rewards_list", &GuiRewardsPackage::gui_rewards_list)
      .Field("grid", &GuiRewardsPackage::grid)
      .Field("rewards_background", &GuiRewardsPackage::rewards_background)
      .Field("rewards_background_add_width", &GuiRewardsPackage::rewards_background_add_width)
      .Field("icon_color", &GuiRewardsPackage::icon_color)
      .Field("icon_color_dark", &GuiRewardsPackage::icon_color_dark)
      .Field("label_color", &GuiRewardsPackage::label_color)
      .Field("label_color_dark", &GuiRewardsPackage::label_color_dark)
      .Field("use_colors", &GuiRewardsPackage::use_colors)
      .Message("UpdateGui", static_cast<void (GuiRewardsPackage::*)()>(&GuiRewardsPackage::UpdateGui));
}

void GuiRewardsPackage::SetRewardsPackage(Ref<Achievement> owner) {
  m_package_owner = owner;
  if (!GetRewardsPackage()) return;
  // A widget's place in the list is its reward's index, and a null entry still uses one up.
  // Widgets beyond the package's end get an index that finds no reward, and hide themselves at the
  // next update.
  for (std::size_t i = 0; i < gui_rewards_list.size(); ++i) {
    if (gui_rewards_list[i]) gui_rewards_list[i]->SetReward(owner, i);
  }
}

RewardsPackage* GuiRewardsPackage::GetRewardsPackage() const {
  return m_package_owner ? m_package_owner->GetRewardsPackage() : nullptr;
}

void GuiRewardsPackage::UpdateGui(int max_progress, int cur_progress, int score) {
  const RewardsPackage* package = GetRewardsPackage();
  if (!package) return ShowEmpty();
  const bool has_score = score != kNoScore;
  ShowIcons(has_score);

  int shown_count = 0;
  for (GuiReward* reward : gui_rewards_list) {
    // Rewards are judged by the best progress, not by this mission's, so one that was reached
    // earlier can still be claimed after a worse run.
    if (reward) reward->UpdateGui(max_progress, package->m_score_position, this);
    // Counted after the widget's update, which is what hides it when it has no reward.
    shown_count += IsShown(reward);
  }
  ShowBar(progress_slider, package->GetProgressBarValue(max_progress));
  ShowBar(progress_cur_slider, package->GetProgressBarValue(cur_progress));
  SetText(progress_value_label, ProgressText(cur_progress));
  if (has_score) SetNumber(score_label, score);
  // A score of 0 shows only with `show_zero_score`. `kNoScore` is -1 and fails both tests, so it
  // stays hidden even then.
  SetShown(score_root, score > 0 || (show_zero_score && has_score));

  if (!grid) return;
  // Comes after the loop, which decides which widgets show.
  grid->Reposition();
  // With cells 50 wide, 3 rewards showing and the default 16 added, the width is 16 + 50 * 3 =
  // 166.
  if (rewards_background)
    rewards_background->SetWidth(ToInt(rewards_background_add_width + grid->cell.x * shown_count));
}

// Leaves rewards and progress as they are, and only sets the star toggle to the state that it
// already has.
void GuiRewardsPackage::UpdateGui() {
  if (star_ui_toggle) star_ui_toggle->SetOn(star_ui_toggle->IsOn());
}

void GuiRewardsPackage::ShowEmpty() {
  for (UILabel* label : {info_label, count_label, progress_value_label}) SetText(label, " ");
  SetShown(completed_checker_sprite, false);
  SetShown(icon_ui_texture, false);
  SetShown(claim_reward_button, false);
  SetShown(reward_amount_label, false);
  SetShown(reward_sprite, false);
  SetShown(score_root, false);
  if (star_ui_toggle) star_ui_toggle->SetOn(false);
}

void GuiRewardsPackage::ShowIcons(bool has_score) {
  Ref<Texture> target;
  if (m_achievement && !(show_one_score_icon && has_score)) {
    // The boss flag wins over the enemy type.
    target = m_achievement->HasEventFlag(EventFlag::EF_BOSS_ICON)
                 ? GlobalResources::GetEventFlagIcon(EventIconType::EIT_BOSS_ICON)
                 : GlobalResources::GetEventIcon(m_achievement->enemy_type);
  }
  ShowTexture(icon_ui_texture, target);

  // The rule icons give way as soon as there is a score, even one of 0. Of the two, the one for no
  // cannon wins: a record with that flag and a set plane type shows no plane.
  const bool shows_rules = m_achievement && !has_score;
  const bool no_cannon = shows_rules && m_achievement->HasEventFlag(EventFlag::EF_NO_CANNON_ICON);
  const bool shows_plane = shows_rules && !no_cannon && m_achievement->airplane_type != PlayerPlaneType::PPT_NONE;
  SetShown(no_cannon_root, no_cannon);
  ShowTexture(airplane_icon, shows_plane ? GlobalResources::GetAirplaneIcon(m_achievement->airplane_type) : nullptr);
}

std::string GuiRewardsPackage::ProgressText(int progress) const {
  // The package is not checked here, so call this only once it is known to exist, as `UpdateGui`
  // does. If both options are set, the maximum wins over the score text.
  if (add_max_after_value) return ValueOfMaximumText(progress, GetRewardsPackage()->GetMaxRewardCondition());
  if (add_score_text_before_value) {
    return fmt::format("{}: [ffdb4e]{}[-]", UILanguageTable::Get("SID_Achieved_Score"), progress);
  }
  // Only this plain form turns 0 into a blank; the two above pass it on as a number.
  return progress == 0 ? " " : std::to_string(progress);
}

// Goes by what is on the screen, so the answer is as old as the last `UpdateGui` with progress.
Ref<GuiReward> GuiRewardsPackage::GetFirstRewardToCollect() const {
  for (const Ref<GuiReward>& reward : gui_rewards_list) {
    // A widget without a reward is hidden whole, whatever the state of its button.
    if (IsShown(reward) && IsShown(reward->claim_reward_button)) return reward;
  }
  return nullptr;
}

bool GuiRewardsPackage::ClaimNextReward(int progress) {
  for (GuiReward* widget : gui_rewards_list) {
    const Reward* reward = widget ? widget->GetReward() : nullptr;
    // Reads the rewards and not the buttons, so it does not depend on an earlier redraw. With
    // conditions 5, 10 and 20 and a progress of 12, the first call claims 5; once that is marked
    // as claimed the next takes 10, and a third returns false because 20 is out of reach.
    if (!reward || reward->m_claimed || reward->condition <= 0 || reward->condition > progress) continue;
    widget->OnClaimReward();
    return true;
  }
  return false;
}

}  // namespace vantora
