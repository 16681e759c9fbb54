/*
 * Turns game events into query strings and sends each one as a request of its own. The mission
 * helpers go through `PostMissionEvent`, which puts the current mission's name into the action and
 * hands over to `PostEvent`. `PostEvent` and `PostScreen` then start `SendHitCR` on the shared
 * instance and return at once, so callers neither wait for an answer nor hear of one. The mission
 * name is static state: set it before posting a mission's events, or they go out under the
 * previous name.
 */
#include "game/online/qyr_analytics.h"

#include <fmt/format.h>

#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/online/global_ex.h"
#include "game/online/pending.h"
#include "services/host_paths.h"
#include "services/services.h"

namespace vantora {
namespace {

// Fills the label where a caller gives none. `s_mission_name` starts as the same text, so mission
// events posted before any mission is set have the action "Mission_x".
constexpr std::string_view kNoLabel = "x";

// Only the value is encoded, so `name` must already be fit for a URL. The leading "&" means that
// the result can only follow an earlier part of the query.
std::string Parameter(std::string_view name, std::string_view value) {
  return fmt::format("&{}={}", name, PercentEncode(value));
}

}  // namespace

VANTORA_COMPONENT(QyrAnalytics);
VANTORA_CLASS_STATE(QyrAnalytics, ClassState::StartingValues(QyrAnalytics::player_id, QyrAnalytics::s_mission_name,
                                                             QyrAnalytics::s_instance));

void QyrAnalytics::Describe(Type<QyrAnalytics>& type) { type.Static("s_mission_name", &s_mission_name); }

Ref<QyrAnalytics> QyrAnalytics::Instance() {
  if (!s_instance) {
    s_instance = Object::Create("0_Analytics")->Add<QyrAnalytics>();
    // Hits run as routines on this component, so its object has to outlive the scene in which they
    // were posted.
    s_instance->GetObject().KeepAcrossScenes();
  }
  return s_instance;
}

// `details` is taken by value because callers pass a temporary, which may be gone while the
// routine still runs. It must begin with "&" and be encoded already.
Routine QyrAnalytics::SendHitCR(std::string details) {
  const ServiceSettings& settings = Services::Settings();
  const Pending<WebAnswer> answer;
  Services::Fetch(settings.collector + kCollectorPath + "?payload_data&v=1" + Parameter("tid", settings.tracking_id) +
                      Parameter("uid", player_id) + Parameter("cid", PlatformUtils::GetDeviceID()) +
                      Parameter("an", settings.application_name) + Parameter("av", GlobalEx::gameVersion_analytics) +
                      Parameter("aid", settings.package_id) + details,
                  answer);
  while (!answer.Ready()) co_await NextFrame();
}

void QyrAnalytics::PostEvent(std::string_view category, std::string_view action, std::string_view label, int value) {
  // The whole text is built before the routine starts, so the views need to stay valid only during
  // this call.
  Instance()->StartRoutine(SendHitCR("&t=event" + Parameter("ec", category) + Parameter("ea", action) +
                                     Parameter("el", label) + Parameter("ev", std::to_string(value))));
}

void QyrAnalytics::PostScreen(std::string_view screen) {
  Instance()->StartRoutine(SendHitCR("&t=appview" + Parameter("cd", screen)));
}

void QyrAnalytics::PostMissionEvent(std::string_view category, std::string_view label, int value) {
  PostEvent(category, "Mission_" + s_mission_name, label, value);
}

void QyrAnalytics::PostMissionEvent(std::string_view category, int value) {
  PostMissionEvent(category, kNoLabel, value);
}

// The group only changes the category; the exact value is still what gets sent. With size 10, a
// value of 25 goes to "_Group_30", and so does 20, since a multiple belongs to the group above it.
// Zero goes to "_Group_10", or to "_Group_0" if `create_zero_group` is set.
void QyrAnalytics::PostMissionEventGroupBy(std::string_view category, std::string_view label, int value, int group_size,
                                           bool create_zero_group, bool post_normal_event) {
  if (post_normal_event) PostMissionEvent(category, label, value);
  // Keeps the division below from dividing by zero. The plain event has already gone out by then.
  if (group_size <= 0) return;
  // Computed in 64 bits because the next multiple may not fit an int: 2147483647 with size 1 gives
  // 2147483648.
  const std::int64_t bucket = value <= 0 && create_zero_group ? 0 : group_size * (std::int64_t{value} / group_size + 1);
  PostMissionEvent(fmt::format("{}_Group_{}", category, bucket), label, value);
}

void QyrAnalytics::PostMissionEventGroupBy(std::string_view category, int value, int group_size, bool create_zero_group,
                                           bool post_normal_event) {
  PostMissionEventGroupBy(category, kNoLabel, value, group_size, create_zero_group, post_normal_event);
}

void QyrAnalytics::SetMissionInfo(std::string_view mission_name) {
  // The name must be stored first, as `OnMissionBegin` reads it for both of its hits.
  SetMissionInfoDontPost(mission_name);
  OnMissionBegin();
}

void QyrAnalytics::OnMissionBegin() {
  PostMissionEvent("Mission", "Start", 1);
  PostScreen(s_mission_name);
}

// Start, victory and failure share category and action, and only the label tells them apart.
void QyrAnalytics::OnMissionCompleted() { PostMissionEvent("Mission", "GFR_ARCADE_VICTORY", 1); }
void QyrAnalytics::OnMissionFailed(std::string_view reason) { PostMissionEvent("Mission", reason, 1); }

void QyrAnalytics::OnUpdateRankLevel(int rank) {
  // The first event gathers all ranks under one action; the second has an action for each rank,
  // such as "Rank_5".
  PostEvent("Rank", "Rank", kNoLabel, rank);
  PostEvent("Rank", fmt::format("Rank_{}", rank), kNoLabel, rank);
}

// A purchase makes two events: 3 pieces for 20 gems post 20 under "Buy_" and 3 under "Get_", each
// labelled with its own currency.
void QyrAnalytics::OnBuyItem(std::string_view item_id, int item_amount, std::string_view item_currency, int price,
                             std::string_view price_currency) {
  PostMissionEvent(fmt::format("Buy_{}", item_id), price_currency, price);
  PostMissionEvent(fmt::format("Get_{}", item_id), item_currency, item_amount);
}

void QyrAnalytics::OnBuyItemForGems(std::string_view item_id, int item_amount, std::string_view item_currency,
                                    int gems) {
  OnBuyItem(item_id, item_amount, item_currency, gems, "Gems");
}

void QyrAnalytics::OnBuyItemForRealMoney(std::string_view item_id, int gems, int price) {
  OnBuyItem(item_id, gems, "Gems", price, "RMB");
}

void QyrAnalytics::OnReward(std::string_view reason, int gems) { PostMissionEvent(reason, "Gems", gems); }
void QyrAnalytics::OnGetMissionCoins(int coins) { PostMissionEvent("Get_Mission_Coins", "RT_COINS", coins); }
void QyrAnalytics::OnGetMissionGems(int gems) { PostMissionEvent("Get_Mission_Gems", "RT_GEMS", gems); }

// Here the network is the action, while in `SelectAccount` it is the label.
void QyrAnalytics::SocialNetworkLogIn(std::string_view network, std::string_view action) {
  PostEvent("Social_Network", network, action, 1);
}

void QyrAnalytics::SelectAccount(std::string_view account, std::string_view network) {
  PostEvent("Select_Account", account, network, 1);
}

}  // namespace vantora
