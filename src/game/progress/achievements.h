#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"
#include "game/core/mission_id.h"
#include "game/destruction/enemy_type.h"
#include "game/progress/event_flag.h"

namespace vantora {

class Achievement;
class AchievementEx;
class MissionPartData;

/// All achievements and event records, kept for the run, and the event that is being played. The global achievements
/// are the active `AchievementEx` objects below it.
class Achievements : public Component {
 public:
  static void Describe(Type<Achievements>& type);

  static inline Ref<Achievements> s_instance;
  static inline std::vector<Ref<AchievementEx>> s_global_achievements;  ///< Sorted by object name.
  static inline std::vector<Ref<AchievementEx>> s_events_achievements;
  /// Chosen in the menu or being played; none in between.
  static inline Ref<AchievementEx> s_event_playing;
  static inline bool s_save_142_resolving = false;  ///< A save of an older version is being taken over.

  /// Replaces the event records with new ones, built from the daily and the mission event lists.
  static void CreateEventsListFromDB();
  static void LoadAchievementsState();
  /// Sets the badge to the number of rewards that are waiting.
  static void UpdateAchNotifNumber();
  static void CalcArcadeScoreSum();
  /// True if this check completed it.
  static bool CheckAchievement(Achievement& record);
  static bool AchievementNameComparer(const Achievement* a, const Achievement* b);

  static Ref<AchievementEx> GetEvent(std::string_view identifier);
  static Ref<AchievementEx> GetMainEventForMissionPart(MissionId id, int part, eDifficulty difficulty);

  // The playing event's rules; without one there are none.
  static bool HasPlayingEventFlag(EventFlag flag);
  static Ref<MissionPartData> GetPlayingEventMissionPartData();
  static eEnemyType GetPlayingEventEnemyType();
  static bool EventAirplaneSpecific();

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void InitAchievements();
};

}  // namespace vantora
