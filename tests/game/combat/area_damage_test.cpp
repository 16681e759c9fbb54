/*
 * Checks the damage dealt over time by areas, lines, particles and trails. Most cases place
 * dummies that record their hits, spawn a damage source from content, run a set number of frames
 * and compare totals. A frame lasts 1/60 second, so a damage of 60 per second comes to 1 a frame,
 * from which several of the expected sums follow.
 */
#include "engine/particles/particles.h"
#include "game/combat/battle_test.h"
#include "game/combat/particle_damage.h"
#include "game/combat/trigger_damage.h"
#include "game/combat/weapon_particles.h"
#include "game/player/player_controller.h"

namespace vantora {

namespace {

using AreaDamageTest = BattleTest;

// The enter damage is 2 times 60, or 120, and falls once, in the first frame a dummy is inside.
// With 1 for each frame, the resident has 120 + 3 and the newcomer, inside for two frames, 120 +
// 2.
TEST_F(AreaDamageTest, OnlyNewcomersTakeTheEnterDamage) {
  const Ref<Dummy> resident = SpawnDummy({5, 0, 0});
  const Ref<Object> hole =
      Spawn(R"({"components": {"trigger_damage_black_hole": {"radius": 10, "trigger_enter_damage_ratio": 2}}})");
  hole->Send("OnSetDamagePerSecond", 60.f);
  RunFrames();
  const Ref<Dummy> newcomer = SpawnDummy({-5, 0, 0});
  RunFrames(2);
  EXPECT_NEAR(resident->Total(), 123, 1e-3f);
  EXPECT_NEAR(newcomer->Total(), 122, 1e-3f);
}

// Eight vertices ten apart make seven segments. Two triples cover z from 0 to 60 and strike the
// dummy at 45; the seventh segment, from 60 to 70, is left over, so the dummy at 65 is not hit.
TEST_F(AreaDamageTest, ALineTestsWholeTriplesOfSegmentsOnly) {
  const Ref<Dummy> crossed = SpawnDummy({0, 0, 45});
  const Ref<Dummy> on_the_tail = SpawnDummy({0, 0, 65});
  const auto line = Spawn(R"({"components": {"LineRenderer": {},
      "trigger_damage_line_renderer": {"line_renderer": ".", "trigger_enter_damage": 3}}})")
                        ->Get<trigger_damage_line_renderer>();
  line->SetVertexCount(8);
  for (int i = 0; i <= 8; ++i) line->SetPosition(i, kForward * (10.f * i));
  RunFrames(5);
  // The dummy stays on the line for five frames but takes the enter damage once.
  EXPECT_EQ(crossed->Total(), 3);
  EXPECT_EQ(on_the_tail->Count(), 0);
}

TEST_F(AreaDamageTest, AContactTriggerRepeatsAtItsOwnPace) {
  RunSeconds(1);
  const Ref<Dummy> enemy = SpawnDummy(kZero);
  Spawn(R"({"components": {"Body": {"kinematic": true}, "SphereCollider": {"trigger": true, "radius": 5},
      "trigger_damage": {"damage": 2, "damage_repeat_delay": 0.5}}})");
  RunSeconds(1.3f);
  // Within 1.3 seconds there is room for a hit at first contact and two repeats half a second
  // apart, so 3 times 2.
  EXPECT_EQ(enemy->Total(), 6);
}

// The first dummy stands on the line and takes 100 from one bolt and 4 from the other. The second
// stands 3 to the side, where only the bolt with three rays and a width of 3 reaches it.
TEST_F(AreaDamageTest, BoltsStrikeAlongTheirLine) {
  const Ref<Dummy> first = SpawnDummy({20, 0, 0});
  const Ref<Dummy> second = SpawnDummy({40, 0, 3});
  Spawn(R"([{"name": "End", "position": [100, 0, 0]},
    {"components": {"LightingBolt2": {"target": "End", "collision_mask": [9], "damage": 100, "first_damage_delay": 0.2}}},
    {"components": {"LightingBoltPlayer": {"target": "End", "raycast_count_1_3_5": 3, "raycast_width": 3,
                                           "trigger_stay_damage": 4, "damage_repeat_delay": 0.5}}}])");
  RunSeconds(0.8f);
  EXPECT_EQ(first->Total(), 104);
  EXPECT_EQ(second->Total(), 4);
}

// Fifty particles touch the dummy, yet it takes 60/60 a frame for three frames, which is 3 and not
// 150.
TEST_F(AreaDamageTest, ManyFlamesBurnATargetOnceAFrame) {
  const Ref<Dummy> enemy = SpawnDummy(kZero);
  Spawn(R"({"components": {"Particles": {"speed": 1}, "particle_damage_SwFlamethrower_raycast":
      {"damage": 60, "collides_with": [9]}}})")
      ->Get<Particles>()
      ->Emit(50);
  RunFrames(3);
  EXPECT_NEAR(enemy->Total(), 3, 1e-4f);
}

TEST_F(AreaDamageTest, ManyEnemyParticlesHitThePlayerOnceAndAreAllSpent) {
  const auto player = SpawnPilot();
  const Ref<Particles> shots = Spawn(R"({"position": [0, 0, 40], "components": {"Particles": {"speed": 60},
      "particle_damage_23": {"damage": 10, "on_hit_lifetime": 0}}})")
                                   ->Get<Particles>();
  shots->Emit(10);
  RunFrames(10);
  // One hit of 10 counts, although ten particles arrive together. The other nine are used up all
  // the same, so they cannot strike in a later frame.
  EXPECT_EQ(player->health, 90);
  EXPECT_EQ(shots->Count(), 0);
}

// Damage 10 at a rate of 5 leaves 2 to share. Sizes 1 and 2 have areas in the ratio 1 to 4, so A
// gets 2 * 1/5 = 0.4 and B gets 2 * 4/5 = 1.6; C, of size zero, is switched off.
TEST_F(AreaDamageTest, StreamsShareTheDamageByTheirArea) {
  const Ref<Object> weapon =
      Spawn(R"({"components": {"WeaponParticles": {"particles_shuriken": ["A", "B", "C"], "damage": 10, "firerate": 5}},
    "children": [{"name": "A", "components": {"Particles": {"size": 1}, "particle_damage_raycast_shuriken": {}}},
                 {"name": "B", "components": {"Particles": {"size": 2}, "particle_damage_raycast_shuriken": {}}},
                 {"name": "C", "components": {"Particles": {"size": 0}}}]})");
  weapon->Get<WeaponParticles>()->UpdateWeaponByUpgrade(nullptr);
  EXPECT_FLOAT_EQ(weapon->Child(0)->Get<particle_damage_raycast_shuriken>()->m_damage_calc, 0.4f);
  EXPECT_FLOAT_EQ(weapon->Child(1)->Get<particle_damage_raycast_shuriken>()->m_damage_calc, 1.6f);
  EXPECT_FALSE(weapon->Child(2)->IsActive());
}

// The empty entries stand before and after the real one, so each step from InitWeapon to
// DeactivateWeapon has to pass over them and still reach A.
TEST_F(AreaDamageTest, AStreamListWithEmptyEntriesWorksWithTheRest) {
  const auto weapon = Spawn(R"({"components": {"WeaponParticles": {"particles_shuriken": [null, "A", null]}},
    "children": [{"name": "A", "components": {"Particles": {"size": 1}, "particle_damage_raycast_shuriken": {}}}]})")
                          ->Get<WeaponParticles>();
  weapon->InitWeapon();
  weapon->ActivateWeapon();
  weapon->UpdateWeaponByUpgrade(nullptr);
  EXPECT_TRUE(weapon->GetObject().Child(0)->Get<Particles>()->IsPlaying());
  weapon->StopWeaponParticles();
  weapon->DeactivateWeapon();
  EXPECT_FALSE(weapon->GetObject().Child(0)->IsActiveSelf());

  // Starts inactive, so that activating it would show if a list of nothing but empty entries
  // counted as something to play.
  const auto only_empty =
      Spawn(R"({"active": false, "components": {"WeaponParticles": {"particles_shuriken": [null]}}})");
  only_empty->Get<WeaponParticles>()->ActivateWeapon();
  EXPECT_FALSE(only_empty->IsActiveSelf()) << "there is nothing to show";
}

TEST_F(AreaDamageTest, ATrailHarmsWhatCrossesItButNotDuringAPause) {
  const Ref<Dummy> enemy = SpawnDummy({0, 0, 10});
  const Ref<Object> plane = Spawn(R"({"components": {"TrailDamage": {"linked_transform": ".", "damage": 60},
      "TrailDamage#2": {"linked_transform": ".", "damage": 60, "trail_sample_time": 0}}})");
  // Gives the trails a frame at the starting point before the jump, so that they stretch from 0 to
  // 20 across the dummy at 10.
  RunFrames();
  plane->SetPosition({0, 0, 20});
  RunSeconds(0.2f);
  // Forgets the hits of the time before, so the sum covers exactly three frames. It comes to 1 a
  // frame, although the plane carries two trails.
  enemy->hits.clear();
  RunFrames(3);
  EXPECT_NEAR(enemy->Total(), 3, 1e-4f);
  Clock::SetScale(0);
  RunFrames(3);
  // Counts hits rather than damage, since hits of zero during the pause would not show in the
  // total.
  EXPECT_EQ(enemy->Count(), 3);
}

// The plane stays at the origin, so the pod's z is its lead over the mount: 75 after four seconds.
// The attached Guns are switched off by then.
TEST_F(AreaDamageTest, ThePodFliesOutAheadOfItsMount) {
  const Ref<Object> plane = Spawn(R"({"children": [{"name": "Guns"}, {"name": "Pod",
      "components": {"WeaponRType": {"linked_transform": "..", "attached_weapons": "Guns"}}}]})");
  RunSeconds(4);
  EXPECT_NEAR(plane->Find("Pod")->Position().z, 75, 0.1f);
  EXPECT_FALSE(plane->Find("Guns")->IsActive());
}

}  // namespace

}  // namespace vantora
