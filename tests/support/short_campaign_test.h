/*
 * Sets up the missions and event rows that a campaign test needs, without a database. The
 * constructor spawns the mission parts, fills the table of events and marks both managers as
 * prepared; the list of achievements is made later, when `EventNamed` first needs it.
 */
#pragma once

#include <fmt/core.h>

#include "game/online/event_manager.h"
#include "game/online/mission_manager.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "support/widget_test.h"

namespace vantora {

/// Widgets, and a short campaign. Its only events, "B2_1" to "B2_3", pay 10, 20 and 30 coins for 100, 200 and
/// 300 enemies.
class ShortCampaignTest : public WidgetTest {
 protected:
  ShortCampaignTest() {
    std::string parts;
    // Makes 3 * 8 = 24 part objects, EASY 1 to 8 first. A comma goes before each but the first, as
    // `parts` is empty only then.
    for (const char* difficulty : {"EASY", "MEDIUM", "HARD"}) {
      for (int part = 1; part <= 8; ++part) {
        parts += fmt::format(R"({}{{"components": {{"MissionPartData": {{"mission_part":
            {{"mission_id": "BERLIN_2", "mission_part": {}, "difficulty": "{}"}}}}}}}})",
                             parts.empty() ? "" : ",", part, difficulty);
      }
    }
    MissionManager::eventsToShow = {Row("B2_1", 1, "MAIN"), Row("B2_2", 2, "MAIN"), Row("B2_3", 3, "MAIN")};
    Spawn(R"({"components": {"Missions": {}}, "children": [)" + parts + "]}");
    MissionManager::eventsPrepared = EventManager::eventsPrepared = true;
  }

  // The mission is always an EASY one: part 2 gives "BERLIN_2_2_EASY", which matches the id, part
  // and difficulty of a part spawned above.
  static EventDBO Row(const std::string& id, int part, const std::string& flags) {
    EventDBO row;
    row.ID = row.Name = id;
    row.Active = row.Playable = true;
    row.Enemy = "ENEMY";
    row.Airplane = "HACK";
    row.Flags = flags;
    row.Missions = fmt::format("BERLIN_2_{}_EASY", part);
    row.Goals[0] = R"([{"Reward_Type": "RT_COINS", "Reward": 10, "Condition": 100},
                       {"Reward_Type": "RT_COINS", "Reward": 20, "Condition": 200},
                       {"Reward_Type": "RT_COINS", "Reward": 30, "Condition": 300}])";
    return row;
  }

  static Ref<AchievementEx> EventNamed(std::string_view id) {
    // Built on the first call and reused while it is not empty.
    if (Achievements::s_events_achievements.empty()) Achievements::CreateEventsListFromDB();
    return Achievements::GetEvent(id);
  }

  /// An object with a label, as JSON.
  static std::string Label(std::string_view name) {
    return fmt::format(R"({{"name": "{}", "components": {{"UILabel": {{}}}}}})", name);
  }
};

}  // namespace vantora
