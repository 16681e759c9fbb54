/*
 * Checks the campaign's order and unlocking, the lookup of mission scenes, tuning from remote
 * items and the checks on content, all against the whole campaign that the fixture provides.
 * Missions keeps the parts in one ordered list, and progress is an index into it that is stored as
 * a single encoded number. The tests change that shared state directly and then call the code that
 * reads it.
 */
#include <gmock/gmock.h>

#include "engine/platform/stores.h"
#include "engine/world/asset.h"
#include "game/core/globals.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/game_data_wrapper.h"
#include "game/whole_campaign_test.h"
#include "services/services.h"

namespace vantora {
namespace {

using enum MissionId;
using enum eDifficulty;
using MissionsTest = WholeCampaignTest;

constexpr char kUnlockedKey[] = "last_played_mission_eid_unlocked";

// An item for the first part alone. Nested groups such as "revive" are strings that hold JSON
// themselves, hence the escaped quotes in the tests.
GameDataItem Item(std::string_view json) { return {"BERLIN_2_1_EASY", QyrJSON::dictionaryFromJson(json)}; }

TEST_F(MissionsTest, EachWinUnlocksTheNextPartUpToTheEnd) {
  EXPECT_TRUE(globals::s_tutorial);
  for (int index = 0; index <= Missions::s_last_campaign_mission_ix; ++index) {
    const MissionPart part = Missions::s_mission_part_list[index]->mission_part;
    // The index equals the number of wins so far: daily events open after two, this survival
    // mission after three.
    EXPECT_EQ(Missions::IsDailyEventsPlayingUnlocked(), index >= 2);
    EXPECT_EQ(Missions::IsMissionPartUnlocked({SURVIVAL_JAPAN_1, 1, EASY}), index >= 3);
    EXPECT_FALSE(Missions::IsMissionPartPassed(part));
    // Holds for the last campaign mission too, so the list must have an entry after it.
    EXPECT_EQ(Missions::UnlockNextMission(part), Missions::s_mission_part_list[index + 1]);
    EXPECT_TRUE(Missions::IsMissionPartPassed(part));
    const std::size_t posted = Services::s_web.log.size();
    // A null result means that nothing new was unlocked. In the first round this repeats the win
    // just made, later it goes back to an old one.
    EXPECT_FALSE(Missions::UnlockNextMission({BERLIN_2, 1, EASY})) << "a replay must not set the campaign back";
    EXPECT_EQ(Services::s_web.log.size(), posted) << "nor count as passed again";
  }
  EXPECT_TRUE(std::ranges::any_of(Services::s_web.log, [](const std::string& hit) {
    return hit.ends_with("&ec=Mission&ea=Mission_1_BERLIN_2_1_EASY&el=Passed&ev=1");
  }));
  EXPECT_FALSE(Missions::UnlockNextMission({GAME_COMPLETED, 1, EASY}));
  EXPECT_EQ(CloudPrefsWrapper::GetInt(kUnlockedKey), 5110);
  EXPECT_EQ(Missions::GetMissionPartData("BERLIN_4_2_HARD")->mission_part.order_ix, 4);
}

TEST_F(MissionsTest, ReadsStoredProgress) {
  // Stores the number and loads again, so each case replaces the index that the one before it
  // left.
  const auto index_after_loading = [](int encoded) {
    CloudPrefsWrapper::SetInt(kUnlockedKey, encoded);
    Missions::LoadLastPlayedMissionPart();
    return Missions::GetUnlockedMissionPartIx();
  };
  EXPECT_EQ(index_after_loading(420), 4);
  EXPECT_FALSE(globals::s_tutorial);
  EXPECT_EQ(index_after_loading(-77), 0);
  EXPECT_EQ(CloudPrefsWrapper::GetInt(kUnlockedKey), -77) << "a part of a newer version is not overwritten";
  EXPECT_EQ(index_after_loading(3120), 21);
  CloudPrefsWrapper::SetInt("game_completed", 1);
  // The same stored number leads one entry further, from 21 to 22, once the game is marked as
  // completed.
  EXPECT_EQ(index_after_loading(3120), 22);
}

TEST_F(MissionsTest, PrefersThePartsOwnScene) {
  // An empty object will do, as the lookup goes by the scene's name and does not load it.
  WriteContent("scenes/Vantora_2_Berlin_2-3.json", "{}");
  WriteContent("scenes/Vantora_2_Berlin_2_Part_2.json", "{}");
  EXPECT_EQ(Missions::FindMissionScene(BERLIN_2, 2), "Vantora_2_Berlin_2_Part_2");
  EXPECT_EQ(Missions::FindMissionScene(BERLIN_2, 1), "Vantora_2_Berlin_2-3");
  EXPECT_EQ(Missions::FindMissionScene(BERLIN_4, 1), "");
  EXPECT_EQ(Missions::FindMissionScene(ALPS_3, 1), "");
}

TEST_F(MissionsTest, ARemoteItemResetsItsTuningAndLeavesTheOthers) {
  // Covers values out of range, a gap in a numbered series and a missing key in one item.
  GameDataWrapper::Items = {Item(R"({"speed_max": 1.5, "price": 1e300, "currency": "CT_GEMS", "side_planes": -1e300,
      "cycle_weapon_time_1": 5, "cycle_weapon_time_3": 7, "spawn_bonus": "{\"firepower_cnt\": 4}",
      "revive": "{\"price_2\": 10, \"video_2\": 5, \"price_9\": -5}"})")};
  Missions::s_instance->UpdateFromGameData();

  const MissionPartData& tuning = *Missions::GetMissionPartData(BERLIN_2, 1, EASY);
  // The item names no reward, so the part's own is reset to 0 and not kept; part 2, which has no
  // item, still has its 300 at the end.
  EXPECT_EQ(tuning.reward_coins, 0);
  EXPECT_EQ(tuning.speed_max, 1.5f);
  // "price" fills this field; 1e300 is limited to the largest int before it is converted, as a
  // plain cast of it would be undefined.
  EXPECT_EQ(tuning.gold_stars, std::numeric_limits<int>::max());
  EXPECT_EQ(tuning.currency_type, CurrencyType::CT_GEMS);
  EXPECT_EQ(tuning.side_planes, -1);
  // The series ends at its first gap: with 1 and 3 given but no 2, the 7 is dropped.
  EXPECT_EQ(tuning.cycle_weapon_time, std::vector{5.f});
  EXPECT_EQ(tuning.spawn_bonus.weapon_cnt, 4);
  // Numbers 2 and 9 become entries 0 and 1, without empty ones between. The limits show as well: a
  // video value of 5 becomes 2, a price of -5 becomes 0.
  ASSERT_EQ(tuning.revive_list.size(), 2);
  EXPECT_EQ(tuning.revive_list[0].price, 10);
  EXPECT_EQ(tuning.revive_list[0].video_ad, 2);
  EXPECT_EQ(tuning.revive_list[1].price, 0);
  EXPECT_EQ(Missions::GetMissionPartData(BERLIN_2, 2, EASY)->reward_coins, 300);
}

TEST_F(MissionsTest, ReadingStopsAtTheFirstBadValue) {
  MissionPartData& tuning = *Missions::GetMissionPartData(BERLIN_2, 1, EASY);
  // "revive" is the bad value, a list where an object is expected. What is read before it stays
  // and what comes after is skipped, in the order of `Deserialize` and not of the item: "price"
  // stands first here, yet is not reached.
  tuning.Deserialize(Item(R"({"price": 9, "revive": "[]", "enemy_health": 7})"));
  EXPECT_EQ(tuning.enemy_health, 7);
  EXPECT_EQ(tuning.gold_stars, 0);
}

TEST_F(MissionsTest, ContentChecksNoticeAMisorderedCampaign) {
  std::vector<std::string> problems;
  Missions::s_instance->CheckContent(problems);
  EXPECT_TRUE(problems.empty());
  Missions::s_mission_part_list[3]->GetObject().SetName("9_late");
  Missions::s_instance->CheckContent(problems);
  // The list was clean before, so all three problems come from the one new name.
  EXPECT_EQ(problems.size(), 3);
}

TEST_F(MissionsTest, ContentChecksNoticeDifficultyThatFalls) {
  // The last case shows that both values count: three times the health does not make up for an
  // attack power of 0.5.
  const struct {
    eDifficulty difficulty;
    float health, attack;
    const char* problem;
  } cases[] = {
      {EASY, 0.5f, 1, "has weaker enemies than the part before it"},
      {MEDIUM, 1, 1, "is no harder than BERLIN_4_2_EASY"},
      {HARD, 3, 0.5f, "is no harder than BERLIN_4_2_MEDIUM"},
  };
  for (const auto& [difficulty, health, attack, problem] : cases) {
    MissionPartData& tuning = *Missions::GetMissionPartData(BERLIN_4, 2, difficulty);
    const auto before = std::pair(tuning.enemy_health, tuning.enemy_attack_power);
    tuning.enemy_health = health;
    tuning.enemy_attack_power = attack;
    std::vector<std::string> problems;
    Missions::s_instance->CheckContent(problems);
    EXPECT_THAT(problems, testing::ElementsAre(testing::HasSubstr(problem))) << health;
    // Put back before the next case, which expects exactly one problem and would otherwise also
    // see this one's.
    std::tie(tuning.enemy_health, tuning.enemy_attack_power) = before;
  }
}

// What lies below "levels/" belongs to the level's scene, as the game sets up before it starts; every case finds it so.
// Run twice, the second finds what the first left behind.
class LevelFolderTest : public testing::TestWithParam<int> {};

TEST_P(LevelFolderTest, TheLevelsOwnAssetsAreOfItsScene) {
  EXPECT_TRUE(Resources::IsOfScene("levels/a"));
  EXPECT_FALSE(Resources::IsOfScene("icons/a"));
}

// The test does not read its parameter; the values 0 and 1 serve just to run it twice.
INSTANTIATE_TEST_SUITE_P(Twice, LevelFolderTest, testing::Range(0, 2));

}  // namespace
}  // namespace vantora
