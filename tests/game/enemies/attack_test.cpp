/*
 * Builds small levels from JSON, launches waves of planes by rail or by message, advances
 * simulated time and checks how many are out, where they are and what their deaths count for. Most
 * cases launch a spawner with "OnTriggerEnterMy", and planes are then addressed by their current
 * place in the active list, so an index can mean another plane after a removal. Expected positions
 * follow from the shared fixture: a path starts at the marker, z = 200 from the spawner, and runs
 * towards lower z at 10 a second. The carrier cases share a fixture that starts with a rider
 * already sitting on its pin.
 */
#include "engine/particles/particles.h"
#include "game/core/globals.h"
#include "game/destruction/bonus_particler.h"
#include "game/enemies/attack_formation.h"
#include "game/enemies/attack_spline.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_test.h"
#include "game/scripting/trigger.h"

namespace vantora {
namespace {

using AttackTest = EnemyTest;

bool IsArmed(const Object& plane, std::string_view gun = "Gun") { return plane.Find(gun)->IsActive(); }

/// Takes what the waves drop. A gem is never held back by the budget, and comes with one star.
constexpr const char* kDrops = R"(, {"components": {"BonusManager": {}}},
  {"components": {"Particles": {"speed": 0, "lifetime": 30}, "BonusParticler": {}}})";

/// Gems on show; -1 if anything else is there.
int Gems() {
  // With a speed of 0 and a lifetime of 30 the drops stay countable throughout a test. One gem and
  // its star make two particles, so 2 gives 1, while a star without a gem, or a third particle,
  // gives -1.
  const BonusParticler& drops = *BonusParticler::s_instance;
  const std::size_t shown = drops.Get<Particles>()->All().size();
  if (!drops.IsBonusTypeSpawned(eBonusType::BONUS_GEM)) return shown == 0 ? 0 : -1;
  return shown == 2 ? 1 : -1;
}

// The rail does the launching here, at a speed of 20, and the Trigger on the same object counts
// the four losses.
TEST_F(AttackTest, TheRailLaunchesAWaveWhoseWipeOutCountsAsAFormation) {
  StartLevel(R"({"template": "wave", "layer": 19, "position": [0, 0, -26], "components": {
    "attack_spline": {"attacker_count": 4, "spawn_delay": 0.5, "shoots_cnt": 2, "pos_shift": [10, 0, 0],
                      "bonus_type": "BONUS_GEM"},
    "Trigger": {"trigger_message": "TM_OnSpawnedDestroyed", "trigger_count": 4, "trigger_after_count": true}}})" +
                 std::string(kDrops),
             20);
  // At 20 units a second, 0.45 s is 9 units of travel. The tolerance of 0.02 s is less than half a
  // unit, so launching a whole unit sooner or later fails.
  EXPECT_NEAR(SecondsUntil([] { return FlyingCount() == 1; }), 0.45f, 0.02f) << "it fires one unit early";
  for (const int count : {2, 3, 4}) EXPECT_NEAR(SecondsUntil([&] { return FlyingCount() == count; }), 0.5f, 0.02f);
  // The marker lies at -26 + 200 = 174. The first plane has flown for three delays of 0.5 s by
  // now, so it is at 174 - 15 = 159, while the fourth has just appeared, shifted by 3 * 10 in x.
  EXPECT_TRUE(Near(Plane(0).Position(), {0, 0, 159}, 0.6f));
  EXPECT_TRUE(Near(Plane(3).Position(), {30, 0, 174}, 0.6f));
  // A "shoots_cnt" of 2 arms the first two to launch and leaves the rest with their guns off.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(IsArmed(Plane(i)), i < 2) << i;
  EXPECT_EQ(globals::s_instance->GetEnemyTypeCount(eActiveEnemyType::AET_ENEMY_AIR), 4);

  // No frame runs inside this loop, so killed planes keep their places in the list and index i
  // still finds the next live one. Checking before each kill proves that the trigger and the gem
  // wait for the fourth.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(Named<Trigger>("Wave").m_triggered);
    EXPECT_EQ(Gems(), 0);
    Kill(Plane(i));
  }
  EXPECT_TRUE(Named<Trigger>("Wave").m_triggered);
  EXPECT_EQ(Gems(), 1);
  EXPECT_EQ(globals::s_player_score, 40);
  EXPECT_EQ(Kills(eEnemyType::AIRPLANE), 4);
  EXPECT_EQ(Kills(eEnemyType::FORMATION), 1);

  // The two frames also let the four dead planes leave the list, so a count of 0 means both that
  // they are gone and that no second wave came.
  Named("Wave").Send("OnTriggerEnterMy");
  RunFrames(2);
  EXPECT_EQ(FlyingCount(), 0) << "a spawner runs once";
  EXPECT_EQ(globals::s_instance->GetEnemyTypeCount(eActiveEnemyType::AET_ENEMY_AIR), 0);
}

// The first plane leaves at 10 s, when its path ends, and the second starts at 5 s. After 6 s of
// running, 4 s remain until one is left, and killing that one scores a plane but no formation and
// no gem.
TEST_F(AttackTest, OneThatEscapesSpoilsTheFormation) {
  StartLevel(Wave(R"("attacker_count": 2, "spawn_delay": 5, "bonus_type": "BONUS_GEM")") + kDrops);
  Named("Wave").Send("OnTriggerEnterMy");
  RunSeconds(6);
  EXPECT_NEAR(SecondsUntil([] { return FlyingCount() == 1; }), 4, 0.04f);
  Kill(Plane(0));
  EXPECT_EQ(Kills(eEnemyType::AIRPLANE), 1);
  EXPECT_EQ(Kills(eEnemyType::FORMATION), 0);
  EXPECT_EQ(Gems(), 0);
}

// Twelve are asked for, but the template's pool holds 8, so the surplus launches are dropped.
TEST_F(AttackTest, SpawnersShareOnePoolThatNeverOutgrowsItsCapacity) {
  StartLevel(Wave(R"("attacker_count": 12, "spawn_delay": 0)") + R"(, {"template": "wave", "name": "Other"})");
  Named("Wave").Send("OnTriggerEnterMy");
  RunSeconds(1);
  ASSERT_EQ(FlyingCount(), 8);

  // The snapshot is needed because removal reorders the active list, and the later checks must
  // follow particular enemies.
  const std::vector<Ref<EnemyInfo>> before = Flying();
  before[2]->DeactivateEnemy();
  // Deactivating an enemy twice must count once: 8 becomes 7, not 6. The last active enemy, at 7,
  // fills the gap at 2.
  before[2]->DeactivateEnemy();
  EXPECT_EQ(EnemyManager::GetInstance()->ActiveCount(), 7);
  EXPECT_EQ(before[7]->m_enemy_ix, 2);
  Named("Other").Send("OnTriggerEnterMy");
  // The enemy just given back is the one free in the pool, so the other spawner gets it, and it
  // joins at the end of the list.
  EXPECT_EQ(before[2]->m_enemy_ix, 7);
}

// All four may shoot, so what differs is the weapon: even places use "Gun", and odd ones use
// "Second", whose type matches "weapon2_type".
TEST_F(AttackTest, AttackersTakeTurnsAtAlternatingWeapons) {
  LaunchWave(R"("attacker_count": 4, "shoots_cnt": 4, "spawn_delay": 0, "weapon2_type": "EWT_UNIQUE_1",
                "alternate_weapons": true)");
  RunFrames(5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(IsArmed(Plane(i)), i % 2 == 0) << i;
    EXPECT_EQ(IsArmed(Plane(i), "Second"), i % 2 == 1) << i;
  }
}

// The "arcade" flag has to agree with the mode: false keeps a spawner out of arcade, true keeps it
// out of survival. The two difficulty rows show that the level runs as easy, since excluding easy
// blocks the wave and excluding hard does not.
TEST_F(AttackTest, GameModeAndDifficultyDecideWhichSpawnersRun) {
  using enum eGameMode;
  StartLevel(R"({"template": "plane"})");
  const std::tuple<eGameMode, const char*, bool> cases[] = {{GM_ARCADE, R"("arcade": false)", false},
                                                            {GM_ARCADE, R"("easy_difficulty": false)", false},
                                                            {GM_ARCADE, R"("hard_difficulty": false)", true},
                                                            {GM_SURVIVE, R"("arcade": true)", false},
                                                            {GM_SURVIVE, R"("arcade": false)", true}};
  for (const auto& [mode, fields, runs] : cases) {
    globals::s_game_mode = mode;
    const Ref<Object> wave = Spawn(Wave(fields));
    wave->Get<attack_spline>()->attacker = Named<EnemyInfo>("Plane").m_spline_controller;
    RunFrames();
    // Planes from earlier rows may still be flying, so the difference is compared; a true "runs"
    // counts as one new plane.
    const int before = FlyingCount();
    wave->Send("OnTriggerEnterMy");
    EXPECT_EQ(FlyingCount() - before, runs) << fields;
  }
}

// The path goes on without its plane. At 4 s it has reached 200 - 40 = 160, where the replacement
// appears 50 higher; at about 7 s it is at 130 with that height worked off.
TEST_F(AttackTest, AReplacementTakesOverWhereThePathHasGotTo) {
  LaunchWave(R"("attacker_count": 2, "dynamic_attach": true)");
  RunSeconds(4);
  ASSERT_EQ(FlyingCount(), 1);
  Kill(Plane(0));
  RunFrames(3);
  ASSERT_EQ(FlyingCount(), 1);
  EXPECT_TRUE(Near(Plane(0).Position(), {0, 50, 160}, 1.5f));
  RunSeconds(3);
  EXPECT_TRUE(Near(Plane(0).Position(), {0, 0, 130}, 1.5f));
}

class CarrierTest : public EnemyTest {
 protected:
  void SetUp() override {
    StartLevel(Wave(R"("childs_attacks": ["Riders"])") + R"(, {"template": "wave", "name": "Riders",
      "components": {"attack_spline": {"pin_index": 0, "anim_start_delay": 2}}})");
    Named("Wave").Send("OnTriggerEnterMy");
    RunSeconds(1);
    // The carrier launches before its rider, hence 0 and 1. The references are kept because these
    // places change once either of them leaves.
    m_carrier = Flying().at(0);
    m_rider = Flying().at(1);
    ASSERT_TRUE(Near(m_rider->child_obj->Position(), m_carrier->child_obj->Position() - kUp * 5.f));
  }
  // On a pin the body hangs under the carrier; at home it is again a child of the object that
  // holds its own EnemyInfo.
  bool IsRiderHome() const { return m_rider->child_obj->Parent() == &m_rider->GetObject(); }

  Ref<EnemyInfo> m_carrier;
  Ref<EnemyInfo> m_rider;
};

// SetUp has used 1 s, so this is 3 s after launch. The rider left its pin at 2 s and has flown its
// own path for 1 s, from 200 to 190.
TEST_F(CarrierTest, ARiderLeavesItsPinAfterItsDelay) {
  RunSeconds(2);
  EXPECT_TRUE(IsRiderHome());
  EXPECT_TRUE(Near(m_rider->child_obj->Position(), {0, 0, 190}, 1));
}

// Going back to its own parent must not move the body in the world, and the carrier flies on
// alone.
TEST_F(CarrierTest, ARiderThatDiesOnItsPinGoesBackWhole) {
  const Vec3 place = m_rider->child_obj->Position();
  Kill(*m_rider->child_obj);
  EXPECT_TRUE(IsRiderHome());
  EXPECT_TRUE(Near(m_rider->child_obj->Position(), place));
  RunFrames(2);
  EXPECT_EQ(FlyingCount(), 1);
}

// Both leave the active list at once, although the rider's own path has not begun.
TEST_F(CarrierTest, ACarrierThatLeavesGivesItsRidersBack) {
  m_carrier->DeactivateEnemy();
  EXPECT_TRUE(IsRiderHome());
  EXPECT_EQ(EnemyManager::GetInstance()->ActiveCount(), 0);
}

// The text ends in a comma, so an object must follow it. The chain is Line, Next, Empty and back
// to Line.
constexpr const char* kFormations = R"(
  {"name": "Line", "components": {"AttackFormation": {"m_pos_list": ["A", "B"], "m_next_formation": "Next",
                                                      "stay_delay_per_attacker": 1}},
   "children": [{"name": "A", "position": [0, 0, 100]}, {"name": "B", "position": [10, 0, 100]}]},
  {"name": "Next", "components": {"AttackFormation": {"m_pos_list": ["C"], "m_next_formation": "Empty"}},
   "children": [{"name": "C", "position": [40, 0, 100]}]},
  {"name": "Empty", "components": {"AttackFormation": {"m_next_formation": "Line"}}},)";

TEST_F(AttackTest, AFormationGlidesSlotBySlotAndHoldsBeforeAnEmptyOne) {
  // Replaces the fixture's 1 s clip, which would end long before the 13 s this test runs.
  WriteClip("idle", 100, kZero, kZero);
  StartLevel(kFormations +
             Wave(R"("anim_clip": "idle", "attacker_count": 2, "spawn_delay": 0, "m_attack_formation": "Line")"));
  Named("Wave").Send("OnTriggerEnterMy");
  RunSeconds(3);
  // The first plane is half way from slot A at 0 to slot C at 40, while the second still waits in
  // B at 10. DeltaAngle turns an angle such as 320 into -40.
  EXPECT_NEAR(Plane(0).Position().x, 20, 0.7f);
  EXPECT_NEAR(DeltaAngle(0, Plane(0).Euler().z), -40, 0.5f) << "it banks most half way";
  EXPECT_NEAR(Plane(1).Position().x, 10, 0.1f);
  RunSeconds(10);
  // It stays in C: "Empty" has no slot to go to, and passing through it to "Line" would bring x
  // back to 0 or 10.
  EXPECT_TRUE(Near(Plane(1).Position(), {40, 0, 100}));
  EXPECT_NEAR(DeltaAngle(0, Plane(1).Euler().z), 0, 0.01f);
}

// Without a slot to take, the plane keeps to its marker and is at 190 after 1 s.
TEST_F(AttackTest, AFormationWithoutSlotsLeavesTheMarkerAlone) {
  StartLevel(kFormations + Wave(R"("m_attack_formation": "Empty", "spline_pos_trans": "Marker")"));
  Named("Wave").Send("OnTriggerEnterMy");
  RunSeconds(1);
  EXPECT_TRUE(Near(Plane(0).Position(), {0, 0, 190}, 0.3f));
}

}  // namespace
}  // namespace vantora
