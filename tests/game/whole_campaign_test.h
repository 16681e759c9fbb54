#pragma once

#include <fmt/format.h>

#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/online/mission_manager.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "support/world_test.h"

namespace vantora {

/// The mission table with the whole campaign at three difficulties, and an empty registry of achievements. Each part
/// pays 300 coins and a gem, and its enemy health is its difficulty's number, from 1.
class WholeCampaignTest : public WorldTest {
 protected:
  WholeCampaignTest() {
    std::vector<MissionPart> parts;
    for (const auto& row : Missions::s_fix_score_info_list)
      parts.emplace_back(row.mission_id, row.mission_part, eDifficulty::EASY);
    parts.emplace_back(MissionId::GAME_COMPLETED, 1, eDifficulty::EASY);
    parts.emplace_back(MissionId::SURVIVAL_JAPAN_1, 1, eDifficulty::EASY);

    const Ref<Object> table = Object::Create("Missions");
    // In reverse, since it is the names that give the order.
    for (int difficulty = 2; difficulty >= 0; --difficulty) {
      for (int index = static_cast<int>(parts.size()) - 1; index >= 0; --index) {
        const auto tuning = Object::Create(fmt::format("{}_{:02}", difficulty, index), table)->Add<MissionPartData>();
        tuning->mission_part = parts[index];
        tuning->mission_part.difficulty = static_cast<eDifficulty>(difficulty);
        tuning->enemy_health = difficulty + 1;
        tuning->reward_coins = 300;
        tuning->reward_gems = 1;
      }
    }
    table->Add<Missions>();
    Object::Create("Achievements")->Add<Achievements>();
    Missions::LoadLastPlayedMissionPart();
  }

  /// An event whose goal is 20 enemies.
  static EventDBO Row(std::string id, std::string missions = "BERLIN_2_1_EASY", std::string flags = "MAIN") {
    EventDBO row;
    row.ID = row.Name = std::move(id);
    row.Enemy = "ENEMY";
    row.Airplane = "HACK";
    row.Missions = std::move(missions);
    row.Flags = std::move(flags);
    row.Goals[0] = R"([{"Condition": 20}])";
    return row;
  }

  static void BuildEvents(std::vector<EventDBO> rows) {
    MissionManager::eventsToShow = std::move(rows);
    Achievements::CreateEventsListFromDB();
  }
};

}  // namespace vantora
