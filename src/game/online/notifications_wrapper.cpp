/*
 * Shows or hides the menu's badges according to counts that are handed in. OnCreate publishes the
 * instance, sets the labels to "0" and hides the badges. SetNotificationsCount changes only the
 * stored number; AchievementsLoaded or VideoAdChanged must follow it, raising a flag that the next
 * OnFrame acts on.
 */
#include "game/online/notifications_wrapper.h"

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_label.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

// Tells a count that was never set from a count of zero.
constexpr int kUnset = -1;

}  // namespace

VANTORA_COMPONENT(NotificationsWrapper);
VANTORA_CLASS_STATE(NotificationsWrapper, ClassState::StartingValues(NotificationsWrapper::s_instance));

void NotificationsWrapper::Describe(Type<NotificationsWrapper>& type) {
  using T = NotificationsWrapper;
  type.Field("ach_counter_go", &T::ach_counter_go)
      .Field("ach_counter_label", &T::ach_counter_label)
      .Field("menu_counter_go", &T::menu_counter_go)
      .Field("menu_counter_label", &T::menu_counter_label)
      .Field("video_ad_counter_go", &T::video_ad_counter_go)
      .Field("video_ad_counter_2_go", &T::video_ad_counter_2_go)
      .Field("chat_counter_go", &T::chat_counter_go)
      .Field("chat_counter_label", &T::chat_counter_label)
      .Field("challenge_counter_go", &T::challenge_counter_go)
      .Field("challenge_counter_label", &T::challenge_counter_label);
}

int NotificationsWrapper::GetNotificationsCount(GameNotificationType type) const {
  const auto entry = notificationsCounts.find(type);
  return entry == notificationsCounts.end() ? kUnset : entry->second;
}

int NotificationsWrapper::GetAllNotificationsCount() const {
  int sum = 0;
  for (const GameNotificationType type : ValuesOf<GameNotificationType>()) {
    // One missing count makes the whole sum unknown: with 2 for Achievements, 1 for Chat and the
    // others unset, the result is -1 and not 3.
    if (GetNotificationsCount(type) == kUnset) return kUnset;
    sum += GetNotificationsCount(type);
  }
  return sum;
}

void NotificationsWrapper::OnCreate() {
  s_instance = this;
  for (UILabel* label : {chat_counter_label, challenge_counter_label, ach_counter_label, menu_counter_label}) {
    SetText(label, "0");
  }
  for (Object* badge : {chat_counter_go, challenge_counter_go, ach_counter_go, menu_counter_go, video_ad_counter_go,
                        video_ad_counter_2_go}) {
    SetShown(badge, false);
  }
}

void NotificationsWrapper::OnStart() { Stores::Plain().SetInt(badgeCountKey, -1); }

void NotificationsWrapper::OnFrame() {
  // The exchange reads and clears the flag in one step, so several notices before a frame lead to
  // a single update.
  if (std::exchange(updateVideoAdNotifyCount, false)) {
    // An unset count is -1, so it hides the badges just as zero does.
    const bool waiting = GetNotificationsCount(GameNotificationType::VideoAd) > 0;
    SetShown(video_ad_counter_go, waiting);
    SetShown(video_ad_counter_2_go, waiting);
  }
  if (std::exchange(updateAchievementsNotifyCount, false)) {
    const bool waiting = GetNotificationsCount(GameNotificationType::Achievements) > 0;
    SetShown(ach_counter_go, waiting);
    // The menu's badge follows the achievements alone, not the sum of all counts.
    SetShown(menu_counter_go, waiting);
  }
}

void NotificationsWrapper::OnDestroy() {
  // If a newer instance has already taken over s_instance, the old one must not clear it as it
  // goes.
  if (s_instance == this) s_instance = nullptr;
}

}  // namespace vantora
