#pragma once

#include <map>

#include "engine/world/component.h"

namespace vantora {

class UILabel;

VANTORA_ENUM(GameNotificationType, Achievements, Events, Challenges, Chat, VideoAd);

/// The badges on the menu's buttons. A badge is shown or hidden; its label never shows the count.
class NotificationsWrapper : public Component {
 public:
  static void Describe(Type<NotificationsWrapper>& type);

  // Each may be none.
  Ref<Object> ach_counter_go;
  Ref<UILabel> ach_counter_label;
  Ref<Object> menu_counter_go;  ///< On the button that leads to the achievements.
  Ref<UILabel> menu_counter_label;
  Ref<Object> video_ad_counter_go;
  Ref<Object> video_ad_counter_2_go;
  Ref<Object> chat_counter_go;
  Ref<UILabel> chat_counter_label;
  Ref<Object> challenge_counter_go;
  Ref<UILabel> challenge_counter_label;

  static inline Ref<NotificationsWrapper> s_instance;
  static Ref<NotificationsWrapper> Instance() { return s_instance; }

  void SetNotificationsCount(GameNotificationType type, int count) { notificationsCounts[type] = count; }
  /// -1 until it has been set.
  int GetNotificationsCount(GameNotificationType type) const;
  /// -1 until all have been set.
  int GetAllNotificationsCount() const;

  // A new count shows only after one of these.
  void AchievementsLoaded() { updateAchievementsNotifyCount = true; }
  void VideoAdChanged() { updateVideoAdNotifyCount = true; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  static constexpr char badgeCountKey[] = "badgeNumber";

  std::map<GameNotificationType, int> notificationsCounts;
  bool updateAchievementsNotifyCount = false;
  bool updateVideoAdNotifyCount = false;
};

}  // namespace vantora
