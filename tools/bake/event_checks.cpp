/*
 * Reads the built-in event list and reports the rows that could not be played as written.
 * CheckEvents first gathers the mission tunings from the boot scene, then gives each row to a
 * RowChecker of its own, which tests names, goals and missions in turn. A failed test is noted and
 * the next one still runs, so one pass can report several problems of a row. Problems are appended
 * to the caller's list, while scenes collect in a set, so a scene that several rows share is
 * returned once.
 */
#include "bake/event_checks.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/base/text.h"
#include "engine/world/content_reader.h"
#include "game/core/gui_loading_main_menu.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/destruction/enemy_type.h"
#include "game/online/event_dbo.h"
#include "game/player/player_plane_type.h"
#include "game/player/special_weapon_type.h"
#include "game/progress/event_flag.h"

namespace vantora::bake {
namespace {

// CheckRewardLadder in game_checks.cpp asks for as many widgets, so the two numbers have to change
// together.
constexpr std::size_t kMostRewards = 3;

struct Tuning {
  MissionPart part;
  MissionTuning values;
};
using Tunings = std::map<std::string, Tuning>;

// Keyed by the identifier of the mission part; if two components share one, the later replaces the
// earlier. The values are copied into the map, because each root is destroyed as soon as it has
// been searched.
Tunings ReadTunings() {
  const std::string file = Resources::Locate("scenes", kBootScene, {".json"});
  Tunings tunings;
  for (const Ref<Object>& root : ReadScene(Resources::ReadFile(file), file)) {
    for (const MissionPartData* data : root->GetAllInTree<MissionPartData>(Inactive::kInclude)) {
      tunings[data->mission_part.GetIdentifier()] = {data->mission_part, *data};
    }
    DestroyNow(root);
  }
  return tunings;
}

// Blank items are dropped and the rest trimmed: "MAIN, ,NEW" gives "MAIN" and "NEW", and an empty
// text gives no items.
std::vector<std::string> ItemsOf(const std::string& list) {
  std::vector<std::string> items;
  for (const std::string_view item : Split(list, ',')) {
    if (!Trim(item).empty()) items.emplace_back(Trim(item));
  }
  return items;
}

class RowChecker {
 public:
  RowChecker(const EventDBO& row, std::vector<std::string>& problems) : m_row(row), m_problems(problems) {}

  void CheckNames() {
    Require(ParseEnum<eEnemyType>(m_row.Enemy).has_value(), "there is no enemy \"" + m_row.Enemy + "\"");
    Require(m_row.Airplane == "HACK" || ParseEnum<PlayerPlaneType>("PPT_" + m_row.Airplane),
            "the airplane must be a plane, or HACK");
    for (const std::string& flag : ItemsOf(m_row.Flags))
      Require(ParseEnum<EventFlag>("EF_" + flag).has_value(), "there is no flag " + flag);
    for (const std::string& weapon : ItemsOf(m_row.Weapon)) {
      Require(ParseEnum<eSpecialWeaponType>("SW_" + weapon).has_value(), "there is no weapon " + weapon);
    }
    for (const char* year : {"_2014_", "_2015_", "_2016_", "_2017_"}) {
      Require(!Contains(m_row.ID, year), "progress under such an id is dropped at each load");
    }
  }

  void CheckGoals() {
    Require(!m_row.Goals[0].empty(), "goals_1 is missing");
    for (const std::string& text : m_row.Goals) {
      if (text.empty()) continue;
      // With exceptions switched off, text that is not JSON gives a discarded value. That is no
      // array, so it becomes a problem of this row and does not end the whole check.
      const auto goals = nlohmann::json::parse(text, nullptr, false);
      if (!Require(goals.is_array() && !goals.empty() && goals.size() <= kMostRewards,
                   "goals are a list of one to three"))
        continue;
      // The least that the next condition may be. Conditions 5, 5, 10 pass; of 5, 3, 4 the last
      // two both fail, because a failed condition leaves this at 5.
      double least = 1;
      for (const auto& goal : goals) {
        // Tested from left to right, so that Condition is looked up only in a record that has it.
        const bool numbered = goal.is_object() && goal.contains("Condition") && goal["Condition"].is_number();
        if (Require(numbered && goal["Condition"] >= least, "conditions must be above 0, and must not fall"))
          least = goal["Condition"];
      }
    }
  }

  void CheckMissions(const Tunings& tunings, std::set<std::string>& scenes) {
    const std::vector<std::string> parts = ItemsOf(m_row.Missions);
    Require(!parts.empty(), "it names no mission");
    for (const std::string& identifier : parts) {
      Require(std::ranges::count(parts, identifier) == 1, identifier + " is listed twice, and would repeat for ever");
      const auto tuning = tunings.find(identifier);
      if (!Require(tuning != tunings.end(), identifier + " has no tuning")) continue;
      const MissionPart& part = tuning->second.part;
      // The row names the mission at one difficulty, but its tuning has to exist, and be complete,
      // at each of them.
      for (const eDifficulty difficulty : ValuesOf<eDifficulty>()) {
        const std::string harder = MissionPart(part.mission_id, part.mission_part, difficulty).GetIdentifier();
        const auto found = tunings.find(harder);
        if (Require(found != tunings.end(), harder + " has no tuning")) CheckTuning(harder, found->second.values);
      }
      const std::string scene = Missions::FindMissionScene(part.mission_id, part.mission_part);
      if (Require(!scene.empty(), identifier + " has no scene, so the menu would hang")) scenes.insert(scene);
    }
  }

 private:
  /// Both default to nothing, and a mission without them still plays, only poorer.
  void CheckTuning(const std::string& identifier, const MissionTuning& tuning) {
    Require(!tuning.revive_list.empty(), identifier + " has no revive_list, so a lost plane is never offered one");
    Require(tuning.spawn_bonus.weapon_cnt > 0, identifier + " drops no weapon: its spawn_bonus needs a weapon_cnt");
  }

  // Hands back what it was given, so that a caller can skip the steps that depend on it.
  bool Require(bool holds, const std::string& problem) {
    if (!holds) m_problems.push_back(fmt::format("events/mission_events_list: {}: {}", m_row.ID, problem));
    return holds;
  }

  const EventDBO& m_row;
  std::vector<std::string>& m_problems;
};

}  // namespace

std::set<std::string> CheckEvents(std::vector<std::string>& problems) {
  const Ref<TextAsset> list = Resources::Load<TextAsset>("mission_events_list");
  const Tunings tunings = ReadTunings();
  std::set<std::string> scenes;
  bool has_default = false;
  // A list that cannot be loaded counts as an empty one, and is then reported below for want of a
  // main event.
  for (const auto& text : nlohmann::json::parse(list ? list->text : "[]")) {
    const EventDBO row = EventDBO::Deserialize(text.get<std::string>()).value();
    RowChecker checker(row, problems);
    checker.CheckNames();
    checker.CheckGoals();
    checker.CheckMissions(tunings, scenes);
    // The default id is that of a row with "_D1" added: if it were "A_D1", a row "A" with MAIN
    // among its flags would satisfy this.
    has_default |= row.ID + "_D1" == Missions::s_default_event_id && std::ranges::count(ItemsOf(row.Flags), "MAIN") > 0;
  }
  if (!has_default)
    problems.push_back("events/mission_events_list: no main event gives " + Missions::s_default_event_id);
  return scenes;
}

}  // namespace vantora::bake
