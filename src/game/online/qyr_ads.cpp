/*
 * Decides whether adverts may appear, and requests, shows and replaces interstitials and rewarded
 * videos. InitAds creates one lasting object, which starts the advert client and requests the
 * videos once the client has reported back. UpdateFromGameData can change the limits, placements
 * and provider at any time. Both kinds of advert must be requested well before they are shown,
 * since showing one that is not loaded does nothing. The state is mostly static, while the flags
 * for a running video belong to the instance.
 */
#include "game/online/qyr_ads.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/platform/device.h"
#include "engine/platform/stores.h"
#include "engine/world/type.h"
#include "game/online/global_ex.h"
#include "game/online/notifications_wrapper.h"
#include "game/progress/game_data_wrapper.h"
#include "services/advert_client.h"
#include "services/services.h"

namespace vantora {
namespace {

constexpr std::array kPlacements = {RewardedAdType::Victory, RewardedAdType::Achievements};
constexpr char kShowCountKey[] = "s_ads_inter_show_cnt";
constexpr int kMaxShowCount = 1000000;
constexpr std::string_view kDefaultBlackList =
    "tv,box,bravia,telebee,technicolor lmt,skyworth asia,panasonic asia,sharp lc-le580x";

// The list is indexed by the placement's ordinal, so it needs an entry for every placement in
// kPlacements; `at` throws otherwise.
RewardedAdInfo& InfoOf(RewardedAdType placement) { return QyrAds::s_rewarded_ad_info_list.at(Ordinal(placement)); }

void TunePlacements() {
  // Must be read before the loop, which overwrites the flag. The badge is cleared only on the
  // change from allowed to not allowed.
  const bool was_offered = InfoOf(RewardedAdType::Achievements).allowed;
  for (const RewardedAdType placement : kPlacements) {
    bool& allowed = InfoOf(placement).allowed;
    // The present setting is the fallback, so a missing key changes nothing. Any stored value
    // other than 1 switches the placement off.
    allowed = GameDataWrapper::DeserializeKey("s_video_ad_" + ToLower(NameOf(placement)), allowed ? 1 : 0) == 1;
  }
  const Ref<NotificationsWrapper> badges = NotificationsWrapper::Instance();
  if (badges && was_offered && !InfoOf(RewardedAdType::Achievements).allowed) {
    badges->SetNotificationsCount(GameNotificationType::VideoAd, 0);
    badges->VideoAdChanged();
  }
}

bool IsModelBlackListed() {
  const std::string list = GameDataWrapper::DeserializeKey("s_ads_inter_black_listed", kDefaultBlackList);
  const std::string model = Device::Model().empty() ? " " : ToLower(Device::Model());
  // An entry matches anywhere in the model: "Smart TV 4K" becomes "smart tv 4k" and contains "tv".
  // Only the model is lowered, so entries must be in lower case. Empty entries, as in "tv,,box",
  // are skipped because every model contains the empty string.
  return std::ranges::any_of(Split(list, ','),
                             [&](std::string_view entry) { return !entry.empty() && Contains(model, entry); });
}

}  // namespace

VANTORA_COMPONENT(QyrAds);
VANTORA_CLASS_STATE(
    QyrAds, ClassState::StartingValues(QyrAds::s_instance, QyrAds::s_rewarded_ad_info_list, QyrAds::s_no_ads_purchased,
                                       QyrAds::s_no_inter_ads_purchased, QyrAds::s_playing_interstitial_ad,
                                       QyrAds::s_playing_video_ad, QyrAds::s_video_ad_coins, QyrAds::s_video_ad_ingots,
                                       QyrAds::s_ads_banner_delay_cnt, QyrAds::s_ads_inter_1_delay_cnt,
                                       QyrAds::s_ads_inter_2_delay_cnt, QyrAds::s_ads_inter_3_delay_cnt,
                                       QyrAds::s_ads_inter_4_delay_cnt, QyrAds::s_ads_inter_black_listed,
                                       QyrAds::s_video_ad_type, QyrAds::s_ads_inter_unit_debug_ix,
                                       QyrAds::s_ads_inter_show_cnt, QyrAds::s_ads_banner_show_cnt,
                                       QyrAds::s_ads_initialized, QyrAds::s_ads_init_finished, QyrAds::s_interstitial,
                                       QyrAds::s_interstitial_used, QyrAds::s_last_shown_rewarded_ad_type));

void QyrAds::Describe(Type<QyrAds>& type) {
  type.Static("s_playing_interstitial_ad", &s_playing_interstitial_ad)
      .Static("s_playing_video_ad", &s_playing_video_ad)
      .Static("s_ads_inter_show_cnt", &s_ads_inter_show_cnt)
      .Static("s_ads_inter_1_delay_cnt", &s_ads_inter_1_delay_cnt)
      .Static("s_ads_inter_unit_debug_ix", &s_ads_inter_unit_debug_ix)
      .Static("s_no_ads_purchased", &s_no_ads_purchased);
}

// Despite its name, s_ads_inter_black_listed counts against adverts in general, not just
// interstitials.
bool QyrAds::HasAds() { return !s_no_ads_purchased && !GlobalEx::s_android_tv && !s_ads_inter_black_listed; }

void QyrAds::InitAds() {
  if (!HasAds()) return;
  // From the second call on, only videos that failed to load are tried again. Reading the stored
  // counters once keeps them from overwriting the running ones.
  if (std::exchange(s_ads_initialized, true)) return ReloadAds();
  CreateInstance();
  s_ads_banner_show_cnt = Stores::Plain().GetInt("s_ads_banner_show_cnt");
  s_ads_inter_show_cnt = Stores::Plain().GetInt(kShowCountKey);
}

void QyrAds::CreateInstance() {
  if (s_instance) return;
  s_instance = Object::Create("0_QyrAds")->Add<QyrAds>();
  s_instance->GetObject().KeepAcrossScenes();
}

void QyrAds::OnStart() {
  // The callback only raises a flag, and the routine polls it, so the videos are requested from
  // within a frame.
  Services::Adverts().Initialise([] { s_ads_init_finished = true; });
  StartRoutine(WaitForClientCR());
}

Routine QyrAds::WaitForClientCR() {
  while (!s_ads_init_finished) co_await NextFrame();
  InitVideoAds();
}

void QyrAds::UpdateFromGameData() {
  if (!HasAds()) return;
  GameDataWrapper::Tune("s_ads_banner_delay_cnt", s_ads_banner_delay_cnt);
  GameDataWrapper::Tune("s_ads_inter_1_delay_cnt", s_ads_inter_1_delay_cnt);
  GameDataWrapper::Tune("s_ads_inter_2_delay_cnt", s_ads_inter_2_delay_cnt);
  GameDataWrapper::Tune("s_ads_inter_3_delay_cnt", s_ads_inter_3_delay_cnt);
  GameDataWrapper::Tune("s_ads_inter_4_delay_cnt", s_ads_inter_4_delay_cnt);
  GameDataWrapper::Tune("s_video_ad_coins", s_video_ad_coins);
  GameDataWrapper::Tune("s_video_ad_ingots", s_video_ad_ingots);
  TunePlacements();
  s_ads_inter_black_listed = IsModelBlackListed();
  // HasAds is asked again because the black list may have changed its answer just above.
  if (s_instance && HasAds()) s_instance->InitVideoAds();
}

// Interstitials

bool QyrAds::InterstitialsAllowed() { return HasAds() && s_ads_initialized && !s_no_inter_ads_purchased; }

// The used flag describes the current interstitial, so both are reset together; a stale flag would
// block the next one.
void QyrAds::DropInterstitial() {
  s_interstitial = nullptr;
  s_interstitial_used = false;
}

int QyrAds::ChooseInterstitialUnit() {
  // Returns a unit from 1 to 4, or 0 for none. With delays 5, 20, 50 and 0, a count of 4 gives 0,
  // 5 gives 1, 20 gives 2 and 60 gives 3. The highest threshold reached wins, and a zero switches
  // its unit off; a zero in the first switches off all four.
  if (s_ads_inter_1_delay_cnt == 0 || s_ads_inter_show_cnt < s_ads_inter_1_delay_cnt) return 0;
  const auto reached = [](int threshold) { return threshold > 0 && s_ads_inter_show_cnt >= threshold; };
  if (reached(s_ads_inter_4_delay_cnt)) return 4;
  if (reached(s_ads_inter_3_delay_cnt)) return 3;
  return reached(s_ads_inter_2_delay_cnt) ? 2 : 1;
}

void QyrAds::RequestInterstitial() {
  // Cleared before any return, so this call also marks the end of the previous interstitial.
  s_playing_interstitial_ad = false;
  // A loaded interstitial that was not shown yet is kept. One that is used or not loaded is
  // replaced.
  if (!InterstitialsAllowed() || (s_interstitial && s_interstitial->IsLoaded() && !s_interstitial_used)) return;
  DropInterstitial();
  s_ads_inter_unit_debug_ix = ChooseInterstitialUnit();
  if (s_ads_inter_unit_debug_ix == 0) return;
  // Units count from 1 and the settings from 0, which is why 0 had to be ruled out first.
  const std::string& unit = Services::Settings().interstitial_units[s_ads_inter_unit_debug_ix - 1];
  s_interstitial = Services::Adverts().Create(AdvertKind::kInterstitial, unit);
  s_interstitial->Load();
}

void QyrAds::ShowInterstitial() {
  if (!InterstitialsAllowed()) return;
  // Counts each permitted call, whether or not an advert follows, and stops at kMaxShowCount. The
  // stored copy carries the count over to the next run.
  if (s_ads_inter_show_cnt < kMaxShowCount) Stores::Plain().SetInt(kShowCountKey, ++s_ads_inter_show_cnt);
  // With a delay of 5, the sixth call is the first that may show one. ChooseInterstitialUnit
  // already gives a unit at a count of 5, so a request made after the fifth call has time to load.
  if (s_ads_inter_1_delay_cnt == 0 || s_ads_inter_1_delay_cnt >= s_ads_inter_show_cnt) return;
  if (!s_interstitial || !s_interstitial->IsLoaded() || s_interstitial_used) return;
  s_playing_interstitial_ad = s_interstitial_used = true;
  s_interstitial->Show();
}

void QyrAds::ClearAdsViews() {
  if (HasAds() && !s_no_inter_ads_purchased) DropInterstitial();
}

// Rewarded videos

void QyrAds::InitVideoAds() {
  // Tune works on a plain number, so the provider makes a round trip through an int and keeps its
  // value if the game data has none.
  int provider = Ordinal(s_video_ad_type);
  GameDataWrapper::Tune("s_ads_video_type", provider);
  s_video_ad_type = static_cast<eQyrVideoAdType>(provider);
  if (s_video_ad_type != eQyrVideoAdType::VAT_NETWORK) return;
  for (const RewardedAdType placement : kPlacements) {
    // Placements that already hold a video are skipped, so repeated calls do not discard one that
    // is loading or loaded.
    if (InfoOf(placement).allowed && !InfoOf(placement).rewarded_ad) RequestRewardedAd(placement);
  }
}

void QyrAds::RequestRewardedAd(RewardedAdType placement) {
  const std::string& ad_unit = Services::Settings().rewarded_units.at(Ordinal(placement));
  const std::shared_ptr<Advert> video = Services::Adverts().Create(AdvertKind::kRewarded, ad_unit);
  // Set before Load, so that no event is missed. Both placements report into the same two flags,
  // which is enough because ShowNetworkVideoAd resets them and waits for one video at a time.
  video->on_closed = [self = Ref(this)] { self->m_video_closed = true; };
  video->on_rewarded = [self = Ref(this)] { self->m_rewarded_finished = true; };
  video->Load();
  InfoOf(placement).rewarded_ad = video;
}

void QyrAds::ReloadAds() {
  for (const RewardedAdInfo& info : s_rewarded_ad_info_list) {
    if (info.allowed && info.rewarded_ad && !info.rewarded_ad->IsLoaded()) info.rewarded_ad->Load();
  }
}

bool QyrAds::IsRewardedAdInitialized(RewardedAdType placement) {
  // Ends with the test for a video object, so IsRewardedAdLoaded can use the pointer without a
  // check of its own.
  return s_instance && s_video_ad_type == eQyrVideoAdType::VAT_NETWORK && InfoOf(placement).allowed &&
         InfoOf(placement).rewarded_ad;
}

bool QyrAds::IsRewardedAdLoaded(RewardedAdType placement) {
  return IsRewardedAdInitialized(placement) && InfoOf(placement).rewarded_ad->IsLoaded();
}

void QyrAds::ShowVideoAd(ResultCallback callback, RewardedAdType placement) {
  s_playing_video_ad = false;
  if (!s_instance) return;
  // Stored before the show, since WaitTillVideoAdClosedCR takes the callback from the member.
  s_instance->result_callback = std::move(callback);
  s_instance->ShowNetworkVideoAd(placement);
}

void QyrAds::ShowNetworkVideoAd(RewardedAdType placement) {
  // Leaves s_playing_video_ad false, which tells the caller that no video was started.
  if (!IsRewardedAdLoaded(placement)) return;
  s_playing_video_ad = true;
  s_last_shown_rewarded_ad_type = placement;
  // Flags left over from the previous video would end the new wait at once and could report a
  // reward that was not earned.
  m_rewarded_finished = m_video_closed = false;
  // An earlier wait that is still running would react to the same flags and take the callback
  // meant for this video.
  StopRoutines("WaitTillVideoAdClosedCR");
  StartRoutine(WaitTillVideoAdClosedCR(), "WaitTillVideoAdClosedCR");
  InfoOf(placement).rewarded_ad->Show();
}

Routine QyrAds::WaitTillVideoAdClosedCR() {
  const RewardedAdType placement = s_last_shown_rewarded_ad_type;
  while (!m_video_closed) co_await NextFrame();
  co_await NextFrame();  // The reward may be reported just after the closing.
  // A shown video is spent. It is dropped before the callback runs, so IsRewardedAdLoaded is
  // already false for this placement there.
  InfoOf(placement).rewarded_ad = nullptr;
  // The member is emptied before the call, so the result is given once and a new callback stored
  // from inside it is not lost.
  if (const ResultCallback callback = std::exchange(result_callback, {})) {
    RunGuarded(this, [&] { callback(m_rewarded_finished ? QyrAdsShowResult::Finished : QyrAdsShowResult::Failed); });
  }
  co_await NextFrame();
  co_await NextFrame();
  // Stays true while the callback runs and for two frames after, so code that checks the flag in
  // that time still sees a video playing.
  s_playing_video_ad = false;
  // Starts loading the replacement now, so that it can be ready by the next show.
  if (s_video_ad_type == eQyrVideoAdType::VAT_NETWORK) RequestRewardedAd(placement);
}

}  // namespace vantora
