/*
 * Plays drops through BonusManager, which decides what appears from its budget and the progress
 * through the level, and BonusParticler, which shows pickups as particles and lets the player
 * collect them. A test spawns a manager, drops something through the static SpawnBonus and counts
 * the particles by kind. The score and the player's state are shared statics or fixture members,
 * so the order of drops, moves and frames matters.
 */
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "game/combat/battle_test.h"
#include "game/core/globals.h"
#include "game/core/mission_part_data.h"
#include "game/destruction/bonus_manager.h"
#include "game/destruction/bonus_particler.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"

namespace vantora {

namespace {

using enum eBonusType;

class BonusTest : public BattleTest {
 protected:
  BonusTest() {
    m_pilot = SpawnPilot();
    // A kind's sprites start at its own number, so that a particle shows what it is.
    m_display =
        SpawnInactive(R"("Particles": {"speed": 0, "lifetime": 30}, "BonusParticler": {})")->Get<BonusParticler>();
    // The entries are added while the display is still inactive, so they are in place when
    // SetActive starts it.
    for (int kind = 0; kind < Ordinal(BONUS_COUNT); ++kind) {
      m_display->bonus_info.push_back(
          {.bonus_type = static_cast<eBonusType>(kind), .texture_offset = static_cast<float>(kind)});
    }
    m_display->GetObject().SetActive(true);
    RunFrames();
  }

  /// In a level that is 3100 long, with `remaining` of it still ahead.
  Ref<BonusManager> SpawnManager(const std::string& budget, float remaining) {
    const auto manager = Spawn(R"({"components": {"BonusManager": {)" + budget + "}}}")->Get<BonusManager>();
    manager->GetObject().SetPosition(kForward * remaining);
    // Init gets the place where the level began, relative to the world: with 2900 ahead that is
    // -200, so 200 of the 3100 lie behind the player.
    manager->Init(remaining - 3100);
    return manager;
  }
  std::span<const Particle> Pickups() const { return m_display->Get<Particles>()->All(); }
  int Shown(eBonusType kind) const {
    return ToInt(std::ranges::count_if(Pickups(),
                                       [kind](const Particle& pickup) { return ToInt(pickup.life) == Ordinal(kind); }));
  }

  Ref<player_controller> m_pilot;
  Ref<BonusParticler> m_display;
};

TEST_F(BonusTest, AWoundedPlayerGetsHealthWithTheSecondDropAndFliesIntoIt) {
  m_pilot->health = 40;
  SpawnManager(R"("health_cnt": 10)", 2900);
  BonusManager::SpawnBonus(BONUS_HEALTH, {-30, 0, 250});
  EXPECT_EQ(Shown(BONUS_HEALTH), 0);
  // The kind asked for does not decide the outcome. The first drop asked for health and gave
  // points; this one asks for a coin, and the health appears.
  BonusManager::SpawnBonus(BONUS_COIN, {0, -100, 200});
  ASSERT_EQ(Shown(BONUS_HEALTH), 1);
  EXPECT_EQ(Shown(BONUS_POINTS), 2);
  const Vec3 health = Pickups()[1].position;
  // The drop was at y = -100, but the pickup has to lie at y = 0, where the player can fly into
  // it.
  EXPECT_NEAR(health.y, 0, 1e-3f);

  MovePlayer(health - kForward * 40.f);
  RunSeconds(1);
  EXPECT_EQ(Pickups().size(), 3u) << "beyond the magnet";
  MovePlayer(health - kForward * 22.f);
  RunSeconds(1);
  // The health pickup adds 50 to the 40 set at the start.
  EXPECT_EQ(m_pilot->health, 90);
  EXPECT_EQ(globals::s_player_score, 100);
}

TEST_F(BonusTest, CoinsGrowWhenTheLevelIsBehindWithThemAndStayWithinTheBudget) {
  const Ref<BonusManager> manager = SpawnManager(R"("coins_cnt": 1000)", 100);
  BonusManager::SpawnBonus(BONUS_RANDOM, {0, 0, 200});
  EXPECT_EQ(Shown(BONUS_COIN_200), 1);
  for (int drop = 0; drop < 30; ++drop) BonusManager::SpawnBonus(BONUS_RANDOM, {0, 0, 200});
  const int dropped =
      200 * Shown(BONUS_COIN_200) + 100 * Shown(BONUS_COIN_100) + 50 * Shown(BONUS_COIN_50) + 10 * Shown(BONUS_COIN_10);
  // Whatever mix of coins was chosen, the value dropped and the value left must add up to the
  // budget, so no rounding may lose or create money.
  EXPECT_EQ(dropped + manager->coins_cnt, 1000);
  EXPECT_GE(manager->coins_cnt, 0);
  // With 100 of 3100 still ahead, the share due later is 1000 * 100 / 3100, about 32.
  EXPECT_LE(manager->coins_cnt, 32) << "no more than fits into the rest of the level";
}

TEST_F(BonusTest, UpgradesWhoseTurnHasPassedAreOfferedAgainOnlyAfterARevive) {
  // The budget comes from the mission part here, and the manager's own fields are left empty.
  StartMissionPart()->spawn_bonus = {.coins_cnt = 0, .weapon_cnt = 3, .side_planes_cnt = 1};
  const Ref<BonusManager> manager = SpawnManager("", 500);
  for (int drop = 0; drop < 4; ++drop) BonusManager::SpawnBonus(BONUS_COIN, {0, 0, 200});
  EXPECT_EQ(Shown(BONUS_WEAPON), 1);
  EXPECT_EQ(Shown(BONUS_SIDE_PLANES), 1);
  // One weapon was shown although three were budgeted, so the other two lapsed because 2600 of the
  // 3100 had already gone by.
  EXPECT_EQ(manager->weapon_cnt, 0);

  // The first revive brings back one lapsed weapon, making two, and the second adds nothing. The
  // side planes were really dropped, so they are not offered again.
  for (int revive = 0; revive < 2; ++revive) manager->SpawnReviveBonuses();
  EXPECT_EQ(Shown(BONUS_WEAPON), 2);
  EXPECT_EQ(Shown(BONUS_SIDE_PLANES), 1);
}

TEST_F(BonusTest, TheVictoryBurstIsTheLastDrop) {
  SpawnManager(R"("gem_percent_propability": 103)", 0)->SpawnBossBonus(nullptr);
  // Must add nothing. The ten pickups counted below are the burst's alone: three gems, three coins
  // of 50 and four others.
  BonusManager::SpawnBonus(BONUS_GEM, {0, 0, 100});
  // No frame has run since the burst, so these points were credited directly and not by collecting
  // a pickup.
  EXPECT_EQ(globals::s_player_score, 200);
  EXPECT_EQ(Shown(BONUS_GEM), 3);
  EXPECT_EQ(Shown(BONUS_COIN_50), 3);
  EXPECT_EQ(Pickups().size(), 10u);
}

TEST_F(BonusTest, EveryFifthHouseDropsSomething) {
  globals::s_house_bonus_cnt = 5;
  SpawnManager("", 1000);
  for (std::size_t house = 1; house <= 10; ++house) {
    Spawn(R"({"components": {"DestroyableSimple": {"destroyed_object": "Wreck"}}, "children": [{"name": "Wreck"}]})")
        ->Send("OnDamage", 1.f);
    // Integer division gives 0 for houses 1 to 4, 1 for 5 to 9 and 2 for the tenth.
    EXPECT_EQ(Pickups().size(), house / 5);
  }
}

TEST_F(BonusTest, PickupsStayOnScreenAndAreCollectedOneAFrame) {
  // 120 are emitted but 100 are kept, and x = 900 is far to the right of the view, so they are
  // pulled in to 0.9 of its width.
  for (int i = 0; i < 120; ++i) m_display->EmitBonusParticle(BONUS_POINTS, {900, 0, 200});
  RunFrames();
  ASSERT_EQ(Pickups().size(), 100u);
  EXPECT_NEAR(camera_movement::s_camera->WorldToViewport(Pickups()[0].position).x, 0.9f, 1e-3f);

  m_display->SetAutoPickUp(true);
  RunFrames(3);
  EXPECT_EQ(Pickups().size(), 97u);
  // 97 pickups are left, but a dead player collects none: the score stays at three times 100.
  m_pilot->alive = false;
  RunFrames(3);
  EXPECT_EQ(globals::s_player_score, 300);
  m_display->DeactivateOnLevelExit();
  EXPECT_FALSE(m_display->IsBonusTypeSpawned(BONUS_POINTS));
}

TEST_F(BonusTest, AHalvedCoinSparklesWithTheFirstLookThatFitsIt) {
  const auto effect = [this] { return Spawn(R"({"components": {"Particles": {}}})")->Get<Particles>(); };
  const Ref<Particles> full = effect(), half = effect();
  // The fixture already has a plain entry for this kind without an effect. Of the two added here,
  // full comes first and also fits a coin of 50, so half must stay unused.
  m_display->bonus_info.push_back({.particle_pick_up = full, .bonus_type = BONUS_COIN_50});
  m_display->bonus_info.push_back({.particle_pick_up = half, .bonus_type = BONUS_COIN_25_HALF});
  for (const eBonusType coin : {BONUS_COIN_10, BONUS_COIN_50})
    m_display->EmitBonusParticle(coin, player_controller::s_player_pos);
  RunFrames(3);
  EXPECT_TRUE(Pickups().empty()) << "a coin without a look is still collected";
  EXPECT_EQ(full->Count(), 1);
  EXPECT_EQ(half->Count(), 0);
}

TEST(BonusManagerInfo, ReadsWhatItIsGivenAndSaturates) {
  BonusManagerInfo budget;
  // Fractions are cut off, so 2.9 becomes 2, a number too large for int stops at the maximum, and
  // a field that is absent keeps its default of 10.
  EXPECT_TRUE(budget.Deserialize(R"({"firepower_cnt": 2.9, "coins_cnt": 1e30})"));
  EXPECT_EQ(budget.weapon_cnt, 2);
  EXPECT_EQ(budget.coins_cnt, std::numeric_limits<int>::max());
  EXPECT_EQ(budget.health_cnt, 10);
  EXPECT_FALSE(budget.Deserialize("[1]"));
}

}  // namespace

}  // namespace vantora
