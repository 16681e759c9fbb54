/*
 * Checks what a player owns against what is stored: balances, ranks, ammunition, revives, rewards
 * and statistics. Much of the state is static or lies in CloudPrefsWrapper, so the tests act
 * through static calls and then read the stored keys. The fixture seeds the cannon's key and only
 * then makes an inventory that loads it. Event tests go through Play, which has to set the playing
 * event before the inventory works out its limits.
 */
#include "game/core/globals.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"
#include "game/whole_campaign_test.h"

namespace vantora {
namespace {

using Inventory = PlayerInventory;

constexpr eAmmoType kCannon = eAmmoType::SW_SUPER_CANNON_ammo;
constexpr char kCannonKey[] = "plane_v10_SW_SUPER_CANNON_ammo";

class InventoryTest : public WholeCampaignTest {
 protected:
  InventoryTest() {
    CloudPrefsWrapper::SetInt(kCannonKey, 4);
    inventory = Object::Create("Player")->Add<Inventory>();
    inventory->ammo_info_list = {{kCannon}};
    inventory->LoadState();
  }

  void Play(const char* settings) {
    EventDBO row = Row("Event");
    row.Settings[0] = settings;
    BuildEvents({row});
    Achievements::s_event_playing = Achievements::GetEvent("Event_D1");
    inventory->PrepareEventMaxAmmo();
  }

  Ref<Inventory> inventory;
};

TEST_F(InventoryTest, BalancesNeitherGoBelowZeroNorOverflow) {
  Inventory::AddCurrency(CurrencyType::CT_GEMS, -9);
  // Two deposits make 4,000,000,000, more than an int holds, so the balance must stop at the
  // maximum and not wrap below zero.
  for (int i = 0; i < 2; ++i) Inventory::AddCoins(2'000'000'000);
  Inventory::AddCurrency(CurrencyType::CT_GOLD_STAR, 5);
  Inventory::AddCurrency(CurrencyType::CT_GOLD_STAR, -1);
  EXPECT_EQ(CloudPrefsWrapper::GetText("player_gems"), "0");
  EXPECT_EQ(CloudPrefsWrapper::GetInt("player_coins"), std::numeric_limits<int>::max());
  EXPECT_EQ(CloudPrefsWrapper::GetInt("stats_killedg47"), 1);
}

TEST_F(InventoryTest, PointsClimbSeveralRanksAndEachRankPays) {
  Inventory::AddXP(1000);
  EXPECT_EQ(Inventory::GetRank(), 4);
  EXPECT_EQ(Inventory::GetCurrentRankPoints(), 400);
  EXPECT_EQ(Inventory::GetNextRankTotalPoints(), 440);
  Inventory::AddXPDirectly(8);
  Inventory::AddRankRewards(9);
  // Five gems are there from the start, as the revive test also relies on (5 - 2 = 3); the rest
  // are rank rewards.
  EXPECT_EQ(Inventory::GetGems(), 5 + 1 + 2 + 2);
  Inventory::AddXP(1e9f);
  EXPECT_EQ(Inventory::GetXP(), 20);
  Inventory::s_rank_reward_gem_repeat = 0;
  EXPECT_EQ(Inventory::GetRankRewardGem(20), 0);
}

TEST_F(InventoryTest, AnEventsLimitNeitherCostsNorMakesAmmunition) {
  Play(R"({"special_weapon": 1})");
  // Preparing and loading a second time must not lose the rounds above the limit: of 4 stored, 1
  // can be used, and after that shot the store holds 4 - 1 = 3.
  inventory->PrepareEventMaxAmmo();
  inventory->LoadState();
  inventory->AddAmmo(kCannon, 9);
  EXPECT_EQ(inventory->GetAmmo(kCannon), 1);
  inventory->AddAmmo(kCannon, -1);
  inventory->SaveState();
  EXPECT_EQ(CloudPrefsWrapper::GetInt(kCannonKey), 3);

  inventory->RestoreEventClampedAmmo();
  Missions::s_main_menu_loaded = true;
  Reward{RewardType::RT_AMMO_SUPER_CANNON, 1}.ClaimReward();
  EXPECT_EQ(CloudPrefsWrapper::GetInt(kCannonKey), 4);
}

TEST_F(InventoryTest, RevivesAreOfferedInOrderUntilTheyRunOut) {
  // The first price names no currency and is taken in gems, 5 - 2 = 3; the second leaves 150 - 100
  // = 50 coins. The third call finds no offer left and charges nothing.
  Play(R"({"revive": "{\"price_1\": 2, \"price_2\": 100, \"currency_2\": \"CT_COINS\"}"})");
  Inventory::AddCoins(150);
  EXPECT_EQ(Inventory::GetRevivesCnt(), 2);
  for (int i = 0; i < 3; ++i) Inventory::UseRevive();
  EXPECT_EQ(Inventory::GetGems(), 3);
  EXPECT_EQ(Inventory::GetCoins(), 50);
  EXPECT_EQ(Inventory::s_revive_ix, 2);
  EXPECT_FALSE(Inventory::HasRevive());
}

TEST_F(InventoryTest, AnOwnedRewardIsKept) {
  EXPECT_TRUE(globals::HasHalfCoins());
  Reward{RewardType::RT_DOUBLE_COINS}.ClaimReward();
  Reward{RewardType::RT_PLANE_B17_2}.ClaimReward();
  // A plain 1 under the reward's name does not make it owned, even after a reload.
  CloudPrefsWrapper::SetInt("RT_PLANE_YAK", 1);
  CloudPrefsWrapper::OnCloudDataReloaded();
  EXPECT_EQ(Inventory::GetGemReward(), 2);
  EXPECT_TRUE(Reward::HasPersistentReward(RewardType::RT_PLANE_B17_2));
  EXPECT_FALSE(Reward::HasPersistentReward(RewardType::RT_PLANE_YAK));
}

TEST_F(InventoryTest, StatisticsCreditTheWeaponAndRebuildTheirTotals) {
  using enum eEnemyType;
  Stats::s_weapon_type = eSpecialWeaponType::SW_BOMB;
  Stats::s_airplane_type = PlayerPlaneType::PPT_YAK;
  globals::s_player_score = 70;
  for (const eEnemyType type : {TANK, TANK, NONE, AIRPLANE, HOUSE}) Stats::StatsEnemySpawned(type);
  for (const eEnemyType type : {TANK, NONE, AIRPLANE, HOUSE, SCORE, SCORE}) Stats::StatsEnemyKilled(type);

  for (const Ref<Stats>& stats : {Stats::GetLevelStats(), Stats::GetGlobalStats()}) {
    // Clearing between saving and loading makes sure that the values below come from storage.
    stats->SaveStats();
    stats->ClearStats();
    stats->LoadStats();
    EXPECT_EQ(stats->GetValue(AIR_ENEMY), 2);
    EXPECT_EQ(stats->GetValue(SCORE), 70);
    // Two tanks, an airplane and a house came; one tank, the airplane and the house fell: 3 / 4 =
    // 75. NONE counts on neither side.
    EXPECT_EQ(stats->GetKillPercentage(), 75);
    EXPECT_EQ(stats->stats_killing_weapon[Ordinal(eSpecialWeaponType::SW_BOMB)], 3);
  }
  EXPECT_EQ(CloudPrefsWrapper::GetInt("stats_airplanegPPT_YAK"), 3);
  EXPECT_FALSE(CloudPrefsWrapper::HasKey("stats_killedg22"));

  // A checkpoint must not inherit the counters of an earlier one.
  Stats::GetLevelStats()->ClearStats();
  Stats::GetLevelStats()->SaveStats();
  Stats::GetLevelStats()->LoadStats();
  EXPECT_EQ(Stats::GetLevelStats()->GetValue(ENEMY), 0);
}

}  // namespace
}  // namespace vantora
