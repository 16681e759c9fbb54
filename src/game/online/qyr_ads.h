#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/world/component.h"

namespace vantora {

class Advert;

/// Where a rewarded video is offered. `Victory` serves the revive offer too.
VANTORA_ENUM(RewardedAdType, Victory, Achievements, Count);
VANTORA_ENUM(QyrAdsShowResult, Failed, Finished);
/// Only `VAT_NETWORK` shows videos.
VANTORA_ENUM(eQyrVideoAdType, VAT_NONE, VAT_ALT, VAT_ALT_SKIP, VAT_NETWORK);

struct RewardedAdInfo {
  std::shared_ptr<Advert> rewarded_ad;
  bool allowed;
};

/// Decides when adverts are loaded and shown: an interstitial after a mission, and videos that earn a reward.
class QyrAds : public Component {
 public:
  using ResultCallback = std::function<void(QyrAdsShowResult)>;

  static void Describe(Type<QyrAds>& type);

  static inline Ref<QyrAds> s_instance;
  static inline std::array<RewardedAdInfo, 2> s_rewarded_ad_info_list = {{{nullptr, true}, {nullptr, false}}};
  static inline bool s_no_ads_purchased = false;
  static inline bool s_no_inter_ads_purchased = false;
  static inline bool s_playing_interstitial_ad = false;
  static inline bool s_playing_video_ad = false;

  // Remote configuration may change these.
  static inline int s_video_ad_coins = 1500;  ///< What the achievements page's video pays.
  static inline int s_video_ad_ingots = 2;
  static inline int s_ads_banner_delay_cnt = 5;
  /// After how many occasions each interstitial unit takes over; 0 is never.
  static inline int s_ads_inter_1_delay_cnt = 0;
  static inline int s_ads_inter_2_delay_cnt = 0;
  static inline int s_ads_inter_3_delay_cnt = 0;
  static inline int s_ads_inter_4_delay_cnt = 0;
  static inline bool s_ads_inter_black_listed = false;
  static inline eQyrVideoAdType s_video_ad_type = eQyrVideoAdType::VAT_NETWORK;

  static inline int s_ads_inter_unit_debug_ix = 0;  ///< The unit last chosen, 1 to 4, or 0.
  static inline int s_ads_inter_show_cnt = 0;       ///< Occasions for an interstitial so far, over all runs.
  static inline int s_ads_banner_show_cnt = 0;

  static bool HasAds();
  static bool IsPlayingAd() { return s_playing_interstitial_ad || s_playing_video_ad; }
  static void InitAds();
  static void CreateInstance();
  static void ReloadAds();
  static void UpdateFromGameData();

  /// Loads one for the next occasion.
  static void RequestInterstitial();
  /// Counts an occasion, and shows the loaded one if it is due.
  static void ShowInterstitial();
  static void ClearAdsViews();

  static bool IsRewardedAdInitialized(RewardedAdType placement);
  static bool IsRewardedAdLoaded(RewardedAdType placement);
  static bool IsRewardedAdVictoryLoaded() { return IsRewardedAdLoaded(RewardedAdType::Victory); }
  static bool IsRewardedAdAchievementsLoaded() { return IsRewardedAdLoaded(RewardedAdType::Achievements); }
  /// If the video is not loaded, nothing is shown and `callback` is never called.
  static void ShowVideoAd(ResultCallback callback, RewardedAdType placement);

  // The game shows no banners.
  static void ShowBannerAds() {}
  static void HideBannerAds() {}

  void OnStart() override;

 private:
  static bool InterstitialsAllowed();
  static int ChooseInterstitialUnit();
  static void DropInterstitial();

  Routine WaitForClientCR();
  void InitVideoAds();
  void RequestRewardedAd(RewardedAdType placement);
  void ShowNetworkVideoAd(RewardedAdType placement);
  Routine WaitTillVideoAdClosedCR();

  static inline bool s_ads_initialized = false;
  static inline bool s_ads_init_finished = false;
  static inline std::shared_ptr<Advert> s_interstitial;
  static inline bool s_interstitial_used = false;
  static inline RewardedAdType s_last_shown_rewarded_ad_type = RewardedAdType::Victory;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  bool m_rewarded_finished = false;
  bool m_video_closed = false;
  ResultCallback result_callback;
};

}  // namespace vantora
