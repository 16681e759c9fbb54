#pragma once

#include <array>
#include <span>

#include "engine/world/component.h"
#include "game/core/game_enums.h"

namespace vantora {

class destroyable;

/// The hub at the root of the menu and of every mission. Its class-level state is the game's; the instance keeps the
/// scene's registry of targets and runs the start and the end of a mission.
class globals : public Component {
 public:
  static constexpr int kMaxEnemies = 100;

  /// One slot of the registry.
  struct ActiveEnemyInfo {
    bool IsPlayerSide() const {
      return m_enemy_type == eActiveEnemyType::AET_PLAYER_AIR || m_enemy_type == eActiveEnemyType::AET_PLAYER_GROUND;
    }

    Ref<Object> m_enemy_trans;  ///< None in a free slot.
    Ref<destroyable> m_destroyable;
    Ref<Object> m_camera_collider_trans;  ///< The hit proxy on the flight plane; may be none.
    eActiveEnemyType m_enemy_type = eActiveEnemyType::AET_ENEMY_AIR;
    bool m_counted = false;
  };

  static void Describe(Type<globals>& type);

  int plane_fall_down_freq = 6;            ///< One in this many shot-down planes falls as a wreck.
  int plane_fall_building_part_cnt = 100;  ///< The most building parts that a crashing plane brings down.
  int house_bonus_freq = 5;                ///< One in this many destroyed houses drops a coin.
  std::string store_page_url;              ///< What `RateThisApp` opens; nothing if empty.

  static inline Ref<globals> s_instance;
  static inline eGameMode s_game_mode = eGameMode::GM_ARCADE;
  static inline eGameplayType s_gameplay_type = eGameplayType::GT_AIRPLANE;
  /// EASY in every event: an event's own difficulty is `Missions::s_mission_difficulty_HACK`.
  static inline eDifficulty s_difficulty = eDifficulty::EASY;
  static inline bool s_tutorial = false;
  static inline bool s_plane_selection_ingame_allowed = true;
  static inline bool s_doodle_skin = false;
  static inline bool s_chinese_version = false;
  static inline int s_plane_fall_down_freq = 6;
  static inline int s_plane_fall_down_cnt = 0;
  static inline int s_plane_fall_building_part_cnt = 100;
  static inline int s_house_bonus_freq = 5;
  static inline int s_house_bonus_cnt = 0;
  static inline int s_player_score = 0;
  static inline int s_traveled_distance = 0;
  static inline int s_score_arcade_sum = 0;
  static inline bool s_load_check_point = false;  ///< The next mission load continues from a checkpoint.
  /// Until the persistent scene has set itself up; copies of templates made meanwhile survive scene loads.
  static inline bool s_loading_static_player_data = true;
  static inline float s_game_time_scale = 1;  ///< What the mission runs at when it is not paused or slowed.
  static inline float s_game_time_scale_min = 1;
  static inline float s_game_time_scale_max = 1;
  static inline float s_mission_time = 0;
  static inline bool s_shop_visible = true;
  static inline bool s_destroying_scene =
      false;  ///< From the end of a mission until the next scene between two others.
  static inline bool s_inside_loading_level = false;
  static inline GameFinishedReason s_game_finished_reason = GameFinishedReason::GFR_NONE;
  static inline bool s_aplication_quit = false;

  // The registry of targets

  /// The slot to give to `RemoveEnemy`, or -1 when the registry is full.
  int AddEnemy(Ref<Object> target, Ref<destroyable> damageable, Ref<Object> hit_proxy, eActiveEnemyType kind);
  /// -1 is ignored.
  void RemoveEnemy(int slot);
  int GetEnemyTypeCount(eActiveEnemyType kind) const { return m_enemies_count[Ordinal(kind)]; }
  /// A target to aim at, or none. AET_ENEMY_ALL gives the hit proxy of one on screen; a ground kind with a `sender`
  /// gives a near one.
  Ref<Object> GetRandomEnemyTransform(eActiveEnemyType kind, Ref<Object> sender = nullptr) const;
  /// Fills `found` from its start and returns how many it wrote. A list of one gets the nearest. Only for AET_PLAYER
  /// and AET_ENEMY_ALL.
  int GetEnemiesInRange(eActiveEnemyType kind, Ref<Object> sender, std::span<Ref<Object>> found, float range) const;

  // The game's state

  static bool IsArcade() { return s_game_mode == eGameMode::GM_ARCADE; }
  static bool IsSurvival() { return s_game_mode == eGameMode::GM_SURVIVE; }
  static eDifficulty GetDifficultyModulo() { return s_difficulty; }
  static bool IsLandscapePrefered();
  /// Pick-ups count half until the player owns double coins.
  static bool HasHalfCoins();
  /// Advances the mission clock and speeds the game up along its ramp.
  static void UpdateMissionTime();
  static void WorldPause(bool pause);
  static void DetectDevices();

  // Around a mission

  static void OnGameStartedFromMainMenu();
  static void ClearScoreAndDistance();
  static void DeactivateStaticPlayer();
  /// Only the first call in a scene counts. The delays both run from now.
  void MissionVictory(float bonus_delay, Ref<Object> bonus_transform, bool spawn_bonus, float victory_delay);
  static bool IsInsideMissionVictory() { return s_instance && s_instance->m_inside_mission_victory_cr; }
  /// A frame later, saves and leaves for the menu, the event's next part or its checkpoint.
  static void GameFinished(GameFinishedReason reason);
  void ShowLoading(GameFinishedReason reason);
  static void GameExitStatic();
  /// The window was closed or the system asks the game to end: a mission in flight is left as through the pause menu,
  /// so that what it earned is kept, and then the game quits.
  static void QuitAsked();
  static void RateThisApp();

  void OnCreate() override;
  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  static void GameFinishedInternal(GameFinishedReason reason);

  void Count(ActiveEnemyInfo& slot, bool counted);
  Ref<Object> PickOnScreenEnemy(int first) const;
  Ref<Object> PickNearGroundTarget(eActiveEnemyType kind, Vec3 from) const;
  Routine StopActivityIndicatorCR();
  Routine ShowLoadingCR(GameFinishedReason reason);
  Routine MissionVictoryCR(float bonus_delay, Ref<Object> bonus_transform, bool spawn_bonus, float victory_delay);
  Routine GameExitCR();

  std::array<ActiveEnemyInfo, kMaxEnemies> m_enemies;
  std::array<int, Ordinal(eActiveEnemyType::AET_COUNT)> m_enemies_count{};
  bool m_inside_mission_victory_cr = false;
};

}  // namespace vantora
