/*
 * Builds playable events from configuration rows, plays and claims them, and checks the records,
 * rewards and saved flags that result. BuildEvents fills Achievements::s_events_achievements, and
 * LoadAchievementsState brings in the saved state. Several tests build twice, because a rebuild
 * must neither lose what was played and claimed nor pay it out again. The last two tests look at
 * rewards alone: how they are read from text and how they fill the progress bar.
 */
#include <gmock/gmock.h>

#include "engine/platform/stores.h"
#include "game/hud/gui_victory.h"
#include "game/online/event_manager.h"
#include "game/progress/cloud_list.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"
#include "game/progress/score_prefs.h"
#include "game/progress/stats.h"
#include "game/whole_campaign_test.h"

namespace vantora {
namespace {

using enum EventFlag;
using EventsTest = WholeCampaignTest;
using Prefs = CloudPrefsWrapper;
using testing::ElementsAre;

// Dereferences the lookup, so the id must exist; call GetEvent directly where a record may be
// absent.
AchievementEx& Event(std::string_view id) { return *Achievements::GetEvent(id); }

std::string Listed(const std::vector<Reward>& rewards) {
  std::string text;
  for (const Reward& reward : rewards)
    text += fmt::format("{} {}@{};", NameOf(reward.reward_type), reward.reward, reward.condition);
  return text;
}

TEST_F(EventsTest, ARowBecomesARecordForEachDifficulty) {
  using enum eSpecialWeaponType;
  EventDBO row = Row("A", "BERLIN_2_1_EASY, BERLIN_2_2_EASY", "ONE_HIT, NONSENSE");
  row.Weapon = " DISCHARGE , PLASMA_TURRET,NONSENSE";
  row.Airplane = "YAK";
  row.Settings = {R"({"reward_coins": 5})", "", R"({"reward_coins": 7})"};
  // A name without a _D suffix gives three records, one per difficulty; a name with it gives just
  // that one. B_D2 stands before B_D1 here, so its lock has to be found whatever the row order.
  BuildEvents({row, Row("B_D2"), Row("B_D1")});

  std::vector<std::string> ids;
  for (const auto& record : Achievements::s_events_achievements) ids.push_back(record->GetIdentifier());
  EXPECT_THAT(ids, ElementsAre("A_D1", "A_D2", "A_D3", "B_D2", "B_D1"));
  EXPECT_EQ(Event("B_D2").lock_event, &Event("B_D1"));
  EXPECT_EQ(Event("B_D2").GetLocalizedName(), "Mission #1");

  const AchievementEx& hard = Event("A_D3");
  EXPECT_EQ(hard.GetLocalizedName(), "#1 - A");
  EXPECT_EQ(hard.GetDifficulty(), eDifficulty::HARD);
  EXPECT_EQ(hard.airplane_type, PlayerPlaneType::PPT_YAK);
  EXPECT_TRUE(hard.HasEventFlag(EF_ONE_HIT));
  EXPECT_THAT(hard.all_weapons, ElementsAre(SW_DISCHARGE_EVENT, SW_PLASMA_TURRET_EVENT, SW_NONE));
  EXPECT_EQ(hard.GetMissionPartData(MissionId::BERLIN_2, 2, eDifficulty::EASY)->enemy_health, 3);
  // The hard record pays the 7 of the third settings entry, and A_D2 pays the 5 of the first. The
  // campaign's own hard part still pays 300, so an event's settings must not be written into it.
  EXPECT_EQ(Listed(hard.rewards.rewards_list), "RT_COINS 7@20;RT_GOLD_STAR 1@20;RT_GEMS 1@20;");
  EXPECT_EQ(Event("A_D2").GetFirstRewardAmount(), 5);
  EXPECT_EQ(Missions::GetMissionPartData("BERLIN_2_1_HARD")->reward_coins, 300);
}

TEST_F(EventsTest, AFaultyRowLeavesNothingAndSparesTheRest) {
  // Each row is spoiled in one way. The good record comes from a separate, earlier call; a child
  // count of 1 shows that the bad rows neither removed it nor left half-built objects behind.
  std::vector<EventDBO> rows(8, Row("Bad"));
  rows[0].Goals[0] = "";
  rows[1].Enemy = "enemy";
  rows[2].Enemy = "COUNT";
  rows[3].Airplane = "";
  rows[4].Airplane = "COUNT";
  rows[5].Missions = "";
  rows[6].Missions = "BERLIN_2_1_EASY,ALPS_3_1_EASY";
  rows[7].Flags = "NEED_VERSION";
  rows[7].VersionValid = false;
  BuildEvents({Row("Good_D1")});
  BuildEvents(rows);
  EXPECT_EQ(Achievements::s_instance->GetObject().ChildCount(), 1);
  EXPECT_TRUE(Achievements::GetEvent("Good_D1"));
}

TEST_F(EventsTest, ClaimedRewardsAreRememberedAndUnlockTheNextDifficulty) {
  const std::vector rows{Row("B2_1"), Row("B2_2", "BERLIN_2_2_EASY"), Row("Side", "BERLIN_2_1_EASY", "")};
  const auto unlocked = [] {
    std::vector<std::string> ids;
    for (const auto& record : Achievements::s_events_achievements) {
      if (record->IsUnlocked()) ids.push_back(record->GetIdentifier());
    }
    return ids;
  };
  BuildEvents(rows);
  EXPECT_THAT(unlocked(), ElementsAre("B2_1_D1"));

  Achievements::s_event_playing = Event("B2_1_D1");
  Missions::SaveLastPlayedMissionPart();
  Event("B2_1_D1").SetEventAsPlayed(true);
  EXPECT_EQ(Prefs::GetInt("B2_1_D1_flags"), 3);
  Event("B2_1_D1").rewards.ClaimRewardsPackage();
  Missions::UnlockNextMission(MissionPart());
  // Claiming reward i sets bit 128 << i, so three claims turn 3 into 3 + 128 + 256 + 512 = 899.
  EXPECT_EQ(Prefs::GetInt("B2_1_D1_flags"), 899);
  EXPECT_EQ(Prefs::GetInt("player_coins"), 300);
  EXPECT_EQ(Prefs::GetInt("stats_killedg47"), 1);

  // The rebuild has to leave s_event_playing on the current record, and claims made before it must
  // open the next difficulty and the next event.
  BuildEvents(rows);
  EXPECT_EQ(Achievements::s_event_playing, &Event("B2_1_D1"));
  EXPECT_THAT(unlocked(), ElementsAre("B2_1_D1", "B2_1_D2", "B2_2_D1", "Side_D1"));
}

TEST_F(EventsTest, ARewardHeldAcrossARebuildPaysExactlyOnce) {
  BuildEvents({Row("B2_1")});
  GuiVictory::s_played_event_ptr = Event("B2_1_D1");
  // Both copies stand for the same reward. They are claimed after the rebuild and have to share
  // the state of the current record, or the 300 coins would be paid twice.
  std::vector copies(2, Event("B2_1_D1").rewards.rewards_list[0]);
  BuildEvents({Row("B2_1")});
  RunFrames();
  for (Reward& copy : copies) copy.ClaimReward();
  EXPECT_EQ(PlayerInventory::GetCoins(), 300);
  EXPECT_TRUE(GuiVictory::s_played_event_ptr->rewards.rewards_list[0].IsClaimed());
}

TEST_F(EventsTest, AnotherAccountDoesNotInheritClaims) {
  BuildEvents({Row("B2_1")});
  AchievementEx& event = Event("B2_1_D1");
  event.SetEventAsPlayed(true);
  event.rewards.ClaimRewardsPackage();

  Prefs::SetInt("B2_1_D1_flags", 0);
  Achievements::LoadAchievementsState();
  EXPECT_TRUE(event.ReceivedMaxReward()) << "a mere reload only adds";

  // Replacing the whole data, unlike setting the flags to 0, must take back the claims and the
  // played state. The main event mark does not belong to the account and has to stay.
  Prefs::ReplaceData(CloudList::Temporary());
  Achievements::LoadAchievementsState();
  EXPECT_FALSE(event.ReceivedMaxReward());
  EXPECT_FALSE(event.GetPlayed());
  EXPECT_TRUE(event.IsMainEvent());
}

TEST_F(EventsTest, ADailyEventStaysOnTheDeviceAndWaitsForTheCampaign) {
  // This event arrives through eventsToShow, so BuildEvents is given no rows. Its mission is part
  // 1, yet it stays locked here until part 3 is unlocked, and then opens without a rebuild.
  EventManager::eventsToShow = {Row("Daily_D1", "BERLIN_2_1_EASY", "FREE_MISSION")};
  BuildEvents({});
  EXPECT_FALSE(Event("Daily_D1").IsUnlocked());
  MissionPart(MissionId::BERLIN_2, 3, eDifficulty::EASY).ArcadeUnlock();
  EXPECT_TRUE(Event("Daily_D1").IsUnlocked());

  Event("Daily_D1").SetEventAsPlayed(true);
  Stats::StatsEnemyKilled(eEnemyType::TANK);
  Event("Daily_D1").SaveState();
  BuildEvents({});
  EXPECT_TRUE(Event("Daily_D1").GetPlayed());
  EXPECT_EQ(Event("Daily_D1").GetAchievementProgress(), 1);
  EXPECT_FALSE(Prefs::HasKey("Daily_D1_flags"));
}

TEST_F(EventsTest, AnEventAheadOfTheCampaignIsEasedOnceAndForAll) {
  MissionPartData& reached = *Missions::GetMissionPartData("BERLIN_2_1_EASY");
  // The second pass raises the attack power of the reached mission from 4 to 9 and expects the
  // same numbers, so the easing worked out in the first pass must hold.
  for (const float attack_power : {4, 9}) {
    reached.enemy_attack_power = attack_power;
    BuildEvents({Row("Taster", "JAPAN_1_1_EASY", "FREE_EASY")});
    EXPECT_EQ(Event("Taster_D1").GetFirstMissionPartData()->enemy_health, 3);
    EXPECT_EQ(Event("Taster_D1").GetFirstMissionPartData()->enemy_attack_power, 5);
    EXPECT_EQ(Event("Taster_D2").GetFirstMissionPartData()->enemy_attack_power, 1);
  }
}

TEST_F(EventsTest, AnOlderSaveIsTakenOverOnce) {
  std::vector rows{Row("B2_1"), Row("B2_2", "BERLIN_2_2_EASY"), Row("S", "SURVIVAL_JAPAN_1_1_EASY", "SURVIVAL")};
  rows[0].OldSaveID = "first";
  rows[2].OldSaveID = "J2-1_S_Survival_Score";
  rows[2].Goals[0] =
      R"([{"Reward_Type": "RT_GOLD_STAR", "Condition": 50}, {"Reward_Type": "RT_GEMS", "Condition": 200}])";
  Prefs::SetInt("score_mission_BERLIN_2_p1_dEASY", 99999);
  Prefs::SetInt("achfirst", 1);
  ScorePrefs::SetInt("Survival", ScoreTypes::Survival, 10000);
  Missions::UnlockNextMission(MissionPart());

  // The second build must not import again, so the gold star total stays at 1. The Survival score
  // of 10000 counts as progress 100, which reaches the goal at 50 and misses the one at 200.
  Achievements::LoadAchievementsState();
  for (int i = 0; i < 2; ++i) BuildEvents(rows);
  EXPECT_EQ(Event("B2_1_D1").score, 23230);
  EXPECT_TRUE(Event("B2_1_D1").AllRewardsPicked());
  EXPECT_TRUE(Event("B2_2_D1").GetPlayed());
  EXPECT_EQ(Event("S_D1").m_progress, 100);
  EXPECT_EQ(PlayerInventory::GetCurrency(CurrencyType::CT_GOLD_STAR), 1);
}

TEST_F(EventsTest, AGlobalAchievementCountsTheWholeCareer) {
  // The existing registry has to go at once, so that the spawned one takes its place. The child
  // 010__Tanks saves under Tanks_flags, without the prefix that ends in the underscores.
  DestroyNow(&Achievements::s_instance->GetObject());
  Spawn(R"({"name": "Registry", "components": {"Achievements": {}}, "children": [{"name": "010__Tanks", "components": {
      "AchievementEx": {"enemy_type": "TANK", "rewards": {"rewards_list": [
          {"reward_type": "RT_GEMS", "reward": 2, "condition": 5}, {"reward_type": "RT_GEMS", "reward": 3, "condition": 50}]}}}}]})");
  Prefs::SetInt("stats_killedg27", 4);
  Achievements::LoadAchievementsState();
  AchievementEx& tanks = *Achievements::s_global_achievements.at(0);
  EXPECT_EQ(tanks.GetDoneNotClaimedRewardsCount(), 0);
  // The 4 saved kills and this one make 5, which meets the first condition and leaves the one at
  // 50 open.
  Stats::StatsEnemyKilled(eEnemyType::TANK);
  EXPECT_EQ(tanks.GetDoneRewardsValue(RewardType::RT_GEMS, false), 2);
  tanks.rewards.rewards_list[0].ClaimReward();
  EXPECT_EQ(tanks.GetDoneNotClaimedRewardsCount(), 0);
  EXPECT_EQ(Prefs::GetInt("Tanks_flags"), 128);
}

TEST(Rewards, AreReadFromText) {
  // A missing condition is taken from the entry before, as in 2@10, and is 0 for a first entry. An
  // unknown type becomes RT_NONE, 1e300 is clamped to the largest int, and an object in place of
  // the array gives no rewards.
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"Reward_Type": "RT_COINS", "Reward": 500, "Condition": 10}, {"Reward_Type": "RT_GEMS", "Reward": 2}])",
       "RT_COINS 500@10;RT_GEMS 2@10;"},
      {R"([{"Condition": 50, "Reward": 1}, {"Reward_Type": "RT_GEMS", "Reward": 0}])", ""},
      {R"([{"Reward_Type": "nonsense", "Reward": 1e300}])", "RT_NONE 2147483647@0;"},
      {R"([{"Reward_Type": "RT_XP", "Reward": 1}, {"Reward": "2"}, {"Reward": 3, "Condition": 9}])", "RT_XP 1@0;"},
      {"{}", ""}};
  for (const auto& [text, listed] : cases) EXPECT_EQ(Listed(Reward::DeserializeRewards(text, nullptr)), listed) << text;
}

TEST(Rewards, FillTheBarInThirds) {
  const auto bar = [](std::vector<int> conditions, int progress) {
    RewardsPackage package;
    for (const int condition : conditions) package.rewards_list.push_back({RewardType::RT_COINS, 1, condition});
    return package.GetProgressBarValue(progress);
  };
  // Each of three rising goals fills a third: 5 of 10 is half of the first, 1/6, and 15 is one
  // third plus half of the next, 0.5. Three equal goals of 100 fill evenly, so 50 also gives 0.5.
  EXPECT_FLOAT_EQ(bar({10, 20, 40}, 5), 1.f / 6);
  EXPECT_FLOAT_EQ(bar({10, 20, 40}, 15), 0.5f);
  EXPECT_FLOAT_EQ(bar({10, 20}, 20), 1);
  EXPECT_FLOAT_EQ(bar({100, 100, 100}, 50), 0.5f);
  EXPECT_FLOAT_EQ(bar({}, 50), 0);
}

}  // namespace
}  // namespace vantora
