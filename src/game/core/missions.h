#pragma once

#include <span>

#include "engine/world/component.h"
#include "game/core/mission_part.h"

namespace vantora {

class MissionPartData;

VANTORA_ENUM(LastPlayedType, LPT_STATIC_EVENT, LPT_DAILY_EVENT);
/// Which locked events the menu shows.
VANTORA_ENUM(LockedMissionVisibility, LMV_NONE, LMV_MAIN_OR_DAILY_EVENT, LMV_SIDE_DISABLED, LMV_ALL);

/// A row of the mission table.
struct MissionInfo {
  std::string_view mission_name;
  std::string_view mission_name_2;
  std::string_view game_center_id;
  std::string_view loading_screen_name;  ///< The loading picture, before "_" and the part number.
  MissionId mission_id;
  std::string_view scene_filename;       ///< The scene of the whole mission.
  std::string_view scene_filename_part;  ///< The scene of one part, before "_Part_" and its number.
};

/// Names, orders, unlocks and loads missions. It lives in the boot scene and stays for the run. The campaign is the
/// active `MissionPartData` objects below it, sorted by name: the EASY ones first, in the order of play.
class Missions : public Component {
 public:
  /// The highest score that an older save may keep for a part.
  struct FixScoreInfo {
    MissionId mission_id;
    int mission_part;
    int max_score;
  };

  static void Describe(Type<Missions>& type);

  static const std::span<const MissionInfo> s_mission_info_list;
  static const std::span<const FixScoreInfo> s_fix_score_info_list;

  static inline Ref<Missions> s_instance;
  static inline std::vector<Ref<MissionPartData>> s_mission_part_list;
  // The part that the next load starts; `globals::s_difficulty` goes with them.
  static inline MissionId s_mission_id = MissionId::BERLIN_2;
  static inline int s_mission_part = 1;
  /// The difficulty of the chosen event, whose own copies of the tuning are all marked EASY.
  static inline eDifficulty s_mission_difficulty_HACK = eDifficulty::EASY;
  static inline LastPlayedMissionPart s_unlocked_arcade{"unlocked"};  ///< The furthest unlocked part.
  static inline const std::string s_default_event_id = "B2_1_D1";
  static inline std::string s_last_played_event_id = s_default_event_id;
  static inline std::string s_last_played_daily_event_id = s_default_event_id;
  static inline std::string s_last_unlocked_event_id = s_default_event_id;
  static inline LastPlayedType s_last_played_type = LastPlayedType::LPT_STATIC_EVENT;
  static inline std::string s_last_played_event_name;
  static inline const MissionPart s_last_campaign_mission{MissionId::JAPAN_1, 2, eDifficulty::EASY};
  static constexpr int s_last_campaign_mission_ix = 21;
  // Each unlocks once the unlocked index is above it.
  static constexpr int s_survival_locked_mission_ix = 2;
  static constexpr int s_daily_events_locked_mission_ix = 1;
  static inline LockedMissionVisibility s_locked_mission_visibility = LockedMissionVisibility::LMV_SIDE_DISABLED;
  static inline bool s_main_menu_loaded = false;  ///< The menu is being entered or shown.
  static inline const std::string s_main_menu_scene_name = "Vx2_Menu_China";

  /// Null for a mission that cannot be loaded.
  static const MissionInfo* GetMissionInfo(MissionId id);
  static int FixMissionOldScore(const MissionPart& part, int score);

  // Loading

  /// The scene that holds this part; empty if there is none.
  static std::string FindMissionScene(MissionId id, int part);
  static void LoadMissionByID(MissionId id, bool has_loading_screen = true);
  static void LoadPreparedMission(bool has_loading_screen = true) { LoadMissionByID(s_mission_id, has_loading_screen); }
  static void LoadMainMenu(bool with_empty_scene = true);
  static bool IsMainMenuLoaded() { return s_main_menu_loaded; }

  // The campaign. An index is the place of the part's EASY tuning in it, or -1.

  static int GetMissionPartIx(MissionId id, int part);
  static int GetMissionPartIx(const MissionPart& part);
  static int GetMissionPartIxFromEncodedId(int encoded);
  static int GetUnlockedMissionPartIx() { return GetMissionPartIx(s_unlocked_arcade); }
  static bool IsSurvivalUnlocked() { return GetUnlockedMissionPartIx() > s_survival_locked_mission_ix; }
  static bool IsDailyEventsPlayingUnlocked() { return GetUnlockedMissionPartIx() > s_daily_events_locked_mission_ix; }
  static bool IsIAPUnlocked();
  static bool IsMissionPartUnlocked(const MissionPart& part);
  static bool IsMissionPartPassed(const MissionPart& part);
  static Ref<MissionPartData> GetNextMissionPart(const MissionPart& part);
  /// After `part` was won. The tuning of the part that this unlocked, or none.
  static Ref<MissionPartData> UnlockNextMission(const MissionPart& part);
  static void SaveLastPlayedMissionPart();
  static void LoadLastPlayedMissionPart();

  // Tuning

  static Ref<MissionPartData> GetMissionPartData(MissionId id, int part, eDifficulty difficulty);
  static Ref<MissionPartData> GetMissionPartData(std::string_view identifier);
  /// Of the part being played: the event's own copy if there is one. May be none.
  static Ref<MissionPartData> GetActiveMissionPartData();
  /// Hands the remote configuration to all who read it.
  void UpdateFromGameData();
  void OnInternetReconnect();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace vantora
