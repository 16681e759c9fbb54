/*
 * Builds the list of global achievements and keeps it fresh while the player moves in and out of
 * the page. The first start copies the template row once per goal, redraws everything and reports
 * progress to the social service; later openings reuse the rows and only refresh what surrounds
 * them. Collecting goes through the same search as scrolling: the first row with a reward is
 * brought into view, then that reward's own button is clicked. The long steps are routines spread
 * over frames, so shared state can change at each wait.
 */
#include "game/menus/gui_achievements.h"

#include "engine/base/class_state.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_slider.h"
#include "engine/world/type.h"
#include "game/hud/gui_reward.h"
#include "game/hud/gui_rewards_package.h"
#include "game/hud/gui_video_ad_rewards.h"
#include "game/menus/gui_achievement_item.h"
#include "game/online/global_ex.h"
#include "game/online/notifications_wrapper.h"
#include "game/online/qyr_analytics.h"
#include "game/online/social_ex.h"
#include "game/online/social_wrapper.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

VANTORA_COMPONENT(GuiAchievements);
VANTORA_CLASS_STATE(GuiAchievements, ClassState::StartingValues(GuiAchievements::s_instance));

void GuiAchievements::Describe(Type<GuiAchievements>& type) {
  type.Field("waiting_panel", &GuiAchievements::waiting_panel)
      .Field("m_collect_reward_button", &GuiAchievements::m_collect_reward_button)
      .Field("gui_video_ad_rewards", &GuiAchievements::gui_video_ad_rewards)
      .Message("UpdateGui", &GuiAchievements::UpdateGui)
      .Message("OnCollectRewardButtonOnClick", &GuiAchievements::OnCollectRewardButtonOnClick)
      .Message("ShowPlatformAchievementsUI", &GuiAchievements::ShowPlatformAchievementsUI)
      .Message("ShowPlatformLeaderboardUI", &GuiAchievements::ShowPlatformLeaderboardUI)
      .Message("ScrollToCollectableItem", &GuiAchievements::ScrollToCollectableItem);
}

void GuiAchievements::OnEnable() {
  // The first enabling is left to OnStart, which runs the build. Without this test, both would
  // start BuildCR, as the rows are still empty then.
  if (std::exchange(m_first_time_on_enable, false)) return;
  // Turning the page off can cut CollectCR short before it clears the flag, and a flag left set
  // would make later clicks on the collect button do nothing.
  m_inside_collecting_cr = false;
  StartRoutine(ReenableCR());
}

void GuiAchievements::OnDisable() { SetShown(m_collect_reward_button, false); }

void GuiAchievements::OnDestroy() {
  // A page destroyed after a newer one has registered must not clear the newer one's entry.
  if (s_instance == this) s_instance = nullptr;
}

Routine GuiAchievements::BuildCR() {
  const auto first_row = GetObject().GetInTree<GuiAchievementItem>();
  if (!first_row) co_return;
  // The frame's wait lets the waiting panel be drawn before the copying of rows holds up the game.
  if (waiting_panel) co_await NextFrame();
  CreateRows(*first_row);
  UpdateGui();
  RepositionTable();
  if (SocialEx::s_instance) StartRoutine(ReportProgressCR());
  co_await NextFrame();
  // The panel goes only after another frame, when the new rows have had time to take their places.
  SetShown(waiting_panel, false);
  GetObject().Broadcast("ResetAnchors");
  if (!IsShown(gui_video_ad_rewards)) ScrollToCollectableItem();
}

void GuiAchievements::CreateRows(GuiAchievementItem& first_row) {
  const auto& goals = Achievements::s_global_achievements;
  // The template serves as row 0, so 12 goals need 11 copies. With no goals it stays in the list
  // without an achievement, and the list is still not empty, which is how ReenableCR knows that
  // the build has run.
  m_gui_achievement_items = {&first_row};
  while (m_gui_achievement_items.size() < goals.size()) {
    m_gui_achievement_items.push_back(
        first_row.GetObject().CopyUnder(*first_row.GetObject().Parent())->Get<GuiAchievementItem>());
  }
  for (std::size_t i = 0; i < goals.size(); ++i) m_gui_achievement_items[i]->SetAchievement(goals[i]);
}

void GuiAchievements::RepositionTable() {
  if (const auto table = GetObject().GetInTree<UITable>()) table->Reposition();
}

Routine GuiAchievements::ReportProgressCR() {
  // Both conditions are tested again after each wait, since the list or the social object may have
  // changed in the meantime.
  for (std::size_t i = 0; i < Achievements::s_global_achievements.size() && SocialEx::s_instance; ++i) {
    const Ref<AchievementEx> goal = Achievements::s_global_achievements[i];
    // The bar's value is a fraction, so 0.5 is reported as 50. An empty entry counts as 0 and is
    // skipped without using up a frame.
    const int percent = goal ? ToInt(100 * goal->GetProgressBarValue(goal->GetAchievementProgress())) : 0;
    if (percent <= 0) continue;
    SocialEx::s_instance->OnAchievementEarned(goal->gpgs_identifier, goal->GetFacebookIdentifier(), goal->short_name,
                                              goal->text_1, percent);
    if (percent == 100) QyrAnalytics::PostEvent("Achievement_Global", goal->GetIdentifier(), "x", 1);
    co_await NextFrame();
  }
}

Routine GuiAchievements::ReenableCR() {
  // Leaving the page in its first frames ends the build, which is then owed.
  if (m_gui_achievement_items.empty()) {
    co_await BuildCR();
    co_return;
  }
  SetShown(waiting_panel, false);
  UpdateCollectRewardButton();
  if (gui_video_ad_rewards) gui_video_ad_rewards->UpdateGui();
  RepositionTable();
  co_await NextFrame();
  GetObject().Broadcast("ResetAnchors");
  if (IsShown(gui_video_ad_rewards)) {
    ScrollTo(0);
  } else {
    ScrollToCollectableItem();
  }
}

// Switching the page off and on again sends it through OnDisable and OnEnable, and so through
// ReenableCR. It waits for a collection under way, which the switch would cut off.
Routine GuiAchievements::ReopenCR() {
  while (m_inside_collecting_cr) co_await NextFrame();
  GetObject().SetActive(false);
  GetObject().SetActive(true);
}

void GuiAchievements::UpdateGui() {
  for (GuiAchievementItem* row : m_gui_achievement_items) row->UpdateGui();
  if (gui_video_ad_rewards) gui_video_ad_rewards->UpdateGui();
  // The notification number is renewed before the button is updated, because the button shows only
  // while the achievements count is above zero.
  Achievements::UpdateAchNotifNumber();
  UpdateCollectRewardButton();
}

void GuiAchievements::UpdateCollectRewardButton() {
  const auto badges = NotificationsWrapper::Instance();
  SetShown(m_collect_reward_button, badges && badges->GetNotificationsCount(GameNotificationType::Achievements) > 0);
}

Routine GuiAchievements::CollectCR() {
  // A second click during a collection ends here, so two routines never press reward buttons at
  // once.
  if (std::exchange(m_inside_collecting_cr, true)) co_return;
  if (!m_gui_achievement_items.empty()) {
    ScrollToCollectableItem();
    co_await NextFrame();
    // The row is looked up again after the wait instead of being kept from the scroll, as the
    // rewards may have changed within that frame.
    if (const auto row = FirstCollectableRow()) RewardToCollect(*row)->claim_reward_button->Send("OnClick");
  }
  co_await NextFrame();
  Achievements::UpdateAchNotifNumber();
  UpdateCollectRewardButton();
  m_inside_collecting_cr = false;
}

Ref<GuiReward> GuiAchievements::RewardToCollect(std::size_t row) const {
  const Ref<GuiRewardsPackage> ladder = m_gui_achievement_items[row]->gui_rewards_package;
  return ladder ? ladder->GetFirstRewardToCollect() : nullptr;
}

std::optional<std::size_t> GuiAchievements::FirstCollectableRow() const {
  for (std::size_t row = 0; row < m_gui_achievement_items.size(); ++row) {
    if (RewardToCollect(row)) return row;
  }
  return std::nullopt;
}

void GuiAchievements::ScrollToCollectableItem() {
  // The row's index becomes a fraction of the way down the list: row 5 of 11 rows, counted from 0,
  // gives 5 / 10 = 0.5. With nothing to collect, the view stays where it is.
  if (const auto row = FirstCollectableRow()) ScrollTo(InverseLerp(0, m_gui_achievement_items.size() - 1.f, *row));
}

void GuiAchievements::ScrollTo(float fraction) {
  if (const auto view = GetObject().GetInTree<UIScrollView>()) view->SetScrolled({0, fraction});
}

void GuiAchievements::ShowPlatformAchievementsUI() {
  if (GlobalEx::socialWrapper) GlobalEx::socialWrapper->ShowAchievementsUI();
}

void GuiAchievements::ShowPlatformLeaderboardUI() {
  if (GlobalEx::socialWrapper) GlobalEx::socialWrapper->ShowLeaderboardUI();
}

}  // namespace vantora
