#pragma once

#include <array>

#include "engine/world/component.h"
#include "game/destruction/enemy_type.h"
#include "game/player/player_plane_type.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

class Achievement;

/// Counts what happens in play, once for the mission and once for the player's whole career.
class Stats : public Component {
 public:
  enum class eStatsEnemyType { SET_AIR, SET_GROUND, SET_OTHER };
  using EnemyCounters = std::array<int, Ordinal(eEnemyType::COUNT)>;

  static void Describe(Type<Stats>& type);

  /// The weapon that kills are credited to; whoever deals damage sets it around the message.
  static inline eSpecialWeaponType s_weapon_type = eSpecialWeaponType::SW_NONE;
  static inline PlayerPlaneType s_airplane_type = PlayerPlaneType::PPT_NONE;

  EnemyCounters stats_killed{};  ///< Also the tallies: score, distance, coins, stars, hits.
  EnemyCounters stats_spawned{};
  std::array<int, Ordinal(eSpecialWeaponType::SW_COUNT)> stats_killing_weapon{};
  std::array<int, Ordinal(PlayerPlaneType::PPT_COUNT)> stats_killing_airplane{};
  int bombs_count = 0;

  // Both are made on first use and never none.
  static Ref<Stats> GetLevelStats();
  static Ref<Stats> GetGlobalStats();

  // These count in both.
  static void StatsEnemyKilled(eEnemyType type);
  static void AddStats(eEnemyType type) { StatsEnemyKilled(type); }
  static void StatsEnemySpawned(eEnemyType type);
  static void StatsBombDropped();

  static void SaveGlobalStats();
  /// Deletes the counters of older versions.
  static void ClearSavedData();
  static eStatsEnemyType ClassOf(eEnemyType type);

  void ClearStats();
  void LoadStats();
  void SaveStats() const;
  int GetValue(eEnemyType type) const { return stats_killed.at(Ordinal(type)); }
  /// 0 to 100.
  int GetKillPercentage(eEnemyType type = eEnemyType::ENEMY) const;
  int GetAchievementProgress(const Achievement& record) const;
  void CheckAchievement(Achievement& record) const;

 private:
  struct Tally {
    int killed;
    int spawned;
  };

  void CountKill(eEnemyType type);
  Tally TallyOf(const Achievement& record, bool by_weapon) const;
  int ReadCounter(const std::string& key) const;
  void WriteCounter(const std::string& key, int value) const;

  static inline Ref<Stats> s_level_stats_instance;
  static inline Ref<Stats> s_global_stats_instance;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  std::string m_save_state_sufix;
  bool m_save_to_cloud = false;
};

}  // namespace vantora
