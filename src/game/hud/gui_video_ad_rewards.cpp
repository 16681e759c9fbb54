/*
 * Offers coins and gems for watching a video. UpdateGui decides whether the row is visible and
 * hands the amounts to the two reward widgets; a click plays the video, and its callback lets
 * those same widgets pay out. The row therefore has to be updated before a click can pay the right
 * amounts.
 */
#include "game/hud/gui_video_ad_rewards.h"

#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/core/missions.h"
#include "game/hud/gui_reward.h"
#include "game/online/notifications_wrapper.h"
#include "game/online/qyr_analytics.h"

namespace vantora {

namespace {

void Offer(GuiReward* widget, RewardType type, int amount) {
  if (!widget) return;
  widget->SetReward({.reward_type = type, .reward = amount});
  widget->UpdateGui(0, false);
}

}  // namespace

VANTORA_COMPONENT(GuiVideoAdRewards);

void GuiVideoAdRewards::Describe(Type<GuiVideoAdRewards>& type) {
  type.Field("play_video_ad_button", &GuiVideoAdRewards::play_video_ad_button)
      .Field("gui_reward_1", &GuiVideoAdRewards::gui_reward_1)
      .Field("gui_reward_2", &GuiVideoAdRewards::gui_reward_2)
      .Message("UpdateGui", &GuiVideoAdRewards::UpdateGui)
      .Message("OnPlayVideoAdClicked", &GuiVideoAdRewards::OnPlayVideoAdClicked);
}

// Shows the row only if ads exist, purchases are unlocked and a video is loaded. The former state
// is read before SetActive changes it, so a row that was already visible returns false.
bool GuiVideoAdRewards::UpdateGui() {
  const bool was_shown = GetObject().IsActiveSelf();
  const bool available = QyrAds::HasAds() && Missions::IsIAPUnlocked() && QyrAds::IsRewardedAdAchievementsLoaded();
  GetObject().SetActive(available);
  if (!available) return false;

  // Kept so that the analytics later report the amounts that were offered, even if the ad settings
  // change during the video.
  m_coins_reward = QyrAds::s_video_ad_coins;
  m_ingots_reward = QyrAds::s_video_ad_ingots;
  Offer(gui_reward_1, RewardType::RT_COINS, m_coins_reward);
  Offer(gui_reward_2, RewardType::RT_GEMS, m_ingots_reward);
  SetShown(play_video_ad_button, true);
  return !was_shown;
}

void GuiVideoAdRewards::OnPlayVideoAdClicked() {
  // Prevents a second click during the video. The button returns with the next UpdateGui that
  // finds a video available.
  SetShown(play_video_ad_button, false);
  const auto on_closed = [row = Ref<GuiVideoAdRewards>(this)](QyrAdsShowResult result) {
    if (row) row->OnVideoAdClosedCallBack(result);
  };
  QyrAds::ShowVideoAd(on_closed, RewardedAdType::Achievements);
}

// The badge is cleared whatever the result, so a video broken off also removes it; the rewards and
// analytics need a finished one.
void GuiVideoAdRewards::OnVideoAdClosedCallBack(QyrAdsShowResult result) {
  if (const auto badges = NotificationsWrapper::Instance()) {
    badges->SetNotificationsCount(GameNotificationType::VideoAd, 0);
    badges->VideoAdChanged();
  }
  if (result != QyrAdsShowResult::Finished) return;
  for (GuiReward* reward : {gui_reward_1, gui_reward_2}) {
    if (reward) reward->OnClaimReward();
  }
  QyrAnalytics::PostEvent("Ads", "Video_Ach_Played", "RT_COINS", m_coins_reward);
  QyrAnalytics::PostEvent("Ads", "Video_Ach_Played", "RT_GEMS", m_ingots_reward);
}

}  // namespace vantora
