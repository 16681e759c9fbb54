/*
 * Declares the page that lists the achievements and the hooks through which the engine and its
 * buttons drive it. Creation registers the single instance, the start builds the rows, and each
 * later enabling refreshes them. Most of the work runs in private routines, so the public calls
 * return before it is finished.
 */
#pragma once

#include <optional>

#include "engine/world/component.h"

namespace vantora {

class GuiAchievementItem;
class GuiReward;
class GuiVideoAdRewards;
class UIPushButton;

/// The achievements page. Its one row, in a table in a scroll view, is copied for the others.
class GuiAchievements : public Component {
 public:
  static void Describe(Type<GuiAchievements>& type);

  static inline Ref<GuiAchievements> s_instance;

  Ref<Object> waiting_panel;
  Ref<UIPushButton> m_collect_reward_button;
  Ref<GuiVideoAdRewards> gui_video_ad_rewards;

  void UpdateGui();
  void UpdateCollectRewardButton();
  // Returns at once; the page is reopened later if a collection is still running.
  void UpdateGuiForNewVideoAd() { StartRoutine(ReopenCR()); }
  /// Claims one reward.
  void OnCollectRewardButtonOnClick() { StartRoutine(CollectCR()); }
  void ShowPlatformAchievementsUI();
  void ShowPlatformLeaderboardUI();
  void ScrollToCollectableItem();

  void OnCreate() override { s_instance = this; }
  void OnEnable() override;
  void OnStart() override { StartRoutine(BuildCR()); }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine BuildCR();
  void CreateRows(GuiAchievementItem& first_row);
  void RepositionTable();
  Routine ReportProgressCR();
  Routine ReenableCR();
  Routine CollectCR();
  Routine ReopenCR();
  Ref<GuiReward> RewardToCollect(std::size_t row) const;
  // Empty when no row has a reward to collect, which also covers a page with no rows yet.
  std::optional<std::size_t> FirstCollectableRow() const;
  void ScrollTo(float fraction);

  std::vector<Ref<GuiAchievementItem>> m_gui_achievement_items;
  // Cleared by the first OnEnable and not set again, so it tells the first opening from the
  // others.
  bool m_first_time_on_enable = true;
  bool m_inside_collecting_cr = false;
};

}  // namespace vantora
