/*
 * Holds the fixed table of missions, with their titles and scene names, and the table of score
 * limits for old easy scores. Missions reaches both through spans: GetMissionInfo searches the
 * first by id, and FixMissionOldScore searches the second by mission and part. Both tables are
 * constant and are scanned from the front, so the order of their rows does not affect a result as
 * long as no key is repeated.
 */
#include <algorithm>

#include "game/core/missions.h"

namespace vantora {

namespace {

using enum MissionId;

// The id is the only column that tells the rows apart. JAPAN_2, GAME_COMPLETED and
// SURVIVAL_JAPAN_1 share their scene names, and the title "Berlin 3" occurs in several rows, so a
// mission cannot be worked back from its scene or title. The last two columns are scene names:
// Missions::FindMissionScene adds a part number to one of them and falls back on the other. A new
// id needs a row here, or LoadMissionByID returns without loading anything.
constexpr MissionInfo kMissions[] = {
    {"Berlin 2", "Rain", "berlin_2", "berlin_2", BERLIN_2, "Vantora_2_Berlin_2-3", "Vantora_2_Berlin_2"},
    {"Berlin 4", "City", "berlin_4", "berlin_4", BERLIN_4, "Vantora_2_Berlin_4-4_b17_mission", "Vantora_2_Berlin_4"},
    {"Berlin 3", "Night", "berlin_3", "berlin_3", BERLIN_3, "Vantora_2_Berlin_3-3", "Vantora_2_Berlin_3"},
    {"Berlin 3", "Under Sea", "berlin_3", "none", BERLIN_3_UNDERGROUND, "Vantora_2_Berlin_3_Underground",
     "Vantora_2_Berlin_3_Underground"},
    {"Berlin 1", "Ufo", "berlin_1", "berlin_1", BERLIN_1, "Vantora_2_Berlin_1-3", "Vantora_2_Berlin_1"},
    {"Berlin 4", "Underground", "berlin_4", "none", BERLIN_4_UNDERGROUND, "Vantora_2_Berlin_4_Underground",
     "Vantora_2_Berlin_4_Underground"},
    {"Alps 1", "Tower", "alps_1", "alps_1", ALPS_1, "Vantora_2_Alps_1-2", "Vantora_2_Alps_1"},
    {"Alps 2", "Crater", "alps_2", "alps_2", ALPS_2, "Vantora_2_Alps_2-2", "Vantora_2_Alps_2"},
    {"Normandy 1", "D-Day", "normandy_1", "normandy_1", NORMANDY_1, "Vantora_2_Normandy_1_3", "Vantora_2_Normandy_1"},
    {"Normandy 2", "Lighthouse", "normandy_2", "normandy_2", NORMANDY_2, "Vantora_2_Normandy_2_3",
     "Vantora_2_Normandy_2"},
    {"Japan 1", "Robots", "japan_1", "japan_1", JAPAN_1, "Vantora_2_Japan_1_3", "Vantora_2_Japan_1"},
    {"Japan 2", "Tokyo", "japan_2", "japan_2", JAPAN_2, "Vantora_2_Japan_2_1", "Vantora_2_Japan_2"},
    {"Game Completed", "Tokyo", "japan_2", "japan_2", GAME_COMPLETED, "Vantora_2_Japan_2_1", "Vantora_2_Japan_2"},
    {"Japan 2 S", "Survival Test", "japan_s1", "japan_2", SURVIVAL_JAPAN_1, "Vantora_2_Japan_2_1", "Vantora_2_Japan_2"},
    {"Berlin 4 S", "Survival Test", "berlin_4", "berlin_4", SURVIVAL_BERLIN_4, "Vantora_2_Berlin_4-4_b17_mission",
     "Vantora_2_Berlin_4"},
    {"Vx0 Green 1", "Vx0 Green 1", "green_1", "green fox load", Vx0_GREEN_1, "Ferrox_green_1", "Ferrox_green_1"},
    {"Vx0 Green 2", "Vx0 Green 2", "green_2", "green fox load", Vx0_GREEN_2, "Ferrox_green_2", "Ferrox_green_2"},
    {"Vx0 Siberia 1", "Vx0 Siberia 1", "siberia_1", "white storm load", Vx0_SIBERIA_1, "Ferrox_siberia_1",
     "Ferrox_siberia_1"},
    {"Vx0 Siberia 2", "Vx0 Siberia 2", "siberia_2", "white storm load", Vx0_SIBERIA_2, "Ferrox_siberia_2",
     "Ferrox_siberia_2"},
    {"Vx0 Egypt 1", "Vx0 Egypt 1", "egypt_1", "dark sand load", Vx0_EGYPT_1, "Ferrox_egypt_1", "Ferrox_egypt_1"},
    {"Vx0 Egypt 2", "Vx0 Egypt 2", "egypt_2", "dark sand load", Vx0_EGYPT_2, "Ferrox_egypt_2", "Ferrox_egypt_2"},
    {"Vx0 Sea 1", "Vx0 Sea 1", "sea_1", "red sea load", Vx0_SEA_1, "Ferrox_sea_1", "Ferrox_sea_1"},
    {"Vx0 Sea 2", "Vx0 Sea 2", "sea_2", "red sea load", Vx0_SEA_2, "Ferrox_sea_2", "Ferrox_sea_2"},
    {"Vx0 Normandy 1", "Vx0 Normandy 1", "normandy_1", "normandy load", Vx0_NORMANDY_1, "Ferrox_normandia",
     "Ferrox_normandia"},
    {"Vx0 Normandy 2", "Vx0 Normandy 2", "normandy_2", "normandy load", Vx0_NORMANDY_2, "Ferrox_normandia_3",
     "Ferrox_normandia_3"},
    {"Berlin 3", "Submarine", "berlin_3", "berlin_3", LOADING_TEST_1, "Vantora_2_Berlin_3_Submarine",
     "Vantora_2_Berlin_3_Submarine"},
    {"Japan 2", "Bonus Mission", "japan_2", "japan_2", LOADING_TEST_2, "Vantora_2_Japan_2_Bonus_Mission",
     "Vantora_2_Japan_2_Bonus_Mission"},
    {"Credits", "Credits", " ", " ", CREDITS, "Vantora_2_x_Credits", "Vantora_2_x_Credits"},
};

// One row for each mission part that has a limit: three parts for each Berlin mission listed, two
// for the others. Missions without a row, such as JAPAN_2, have no limit.
constexpr Missions::FixScoreInfo kOldScoreLimits[] = {
    {BERLIN_2, 1, 23230}, {BERLIN_2, 2, 27920},  {BERLIN_2, 3, 23060},   {BERLIN_4, 1, 20650},   {BERLIN_4, 2, 23160},
    {BERLIN_4, 3, 8660},  {BERLIN_3, 1, 20750},  {BERLIN_3, 2, 15670},   {BERLIN_3, 3, 3980},    {BERLIN_1, 1, 15810},
    {BERLIN_1, 2, 19700}, {BERLIN_1, 3, 17730},  {ALPS_1, 1, 13530},     {ALPS_1, 2, 13680},     {ALPS_2, 1, 11140},
    {ALPS_2, 2, 7480},    {NORMANDY_1, 1, 9390}, {NORMANDY_1, 2, 14660}, {NORMANDY_2, 1, 12690}, {NORMANDY_2, 2, 25070},
    {JAPAN_1, 1, 11570},  {JAPAN_1, 2, 11730}};

}  // namespace

// The spans only view the arrays above, which live as long as the program, so the rows may be
// pointed to at any time.
const std::span<const MissionInfo> Missions::s_mission_info_list = kMissions;
const std::span<const Missions::FixScoreInfo> Missions::s_fix_score_info_list = kOldScoreLimits;

// Answers null for an id without a row, which callers must check. The pointer leads into the
// constant table, so it stays valid and must not be deleted.
const MissionInfo* Missions::GetMissionInfo(MissionId id) {
  const auto found = std::ranges::find(s_mission_info_list, id, &MissionInfo::mission_id);
  return found != s_mission_info_list.end() ? &*found : nullptr;
}

// Lowers a score to the limit of its part and never raises it. For BERLIN_4 part 3 on Easy, 12000
// becomes 8660 and 5000 stays 5000.
int Missions::FixMissionOldScore(const MissionPart& part, int score) {
  for (const FixScoreInfo& limit : s_fix_score_info_list) {
    // The limits hold for Easy alone, so a score at another difficulty matches no row and comes
    // back unchanged.
    if (part.IsEqualTo(limit.mission_id, limit.mission_part, eDifficulty::EASY))
      return std::min(score, limit.max_score);
  }
  return score;
}

}  // namespace vantora
