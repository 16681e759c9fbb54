/*
 * Checks guns from the moment they are switched on to the shots they leave behind. The fixture
 * writes the templates that guns name as their ammunition: real bullets from a pool, which show up
 * in the manager's count and in the damage done, or tracer particles, whose list records the
 * direction and speed of every shot. Fields given as JSON set up a gun, and messages or direct
 * calls start it.
 */
#include "game/combat/weapons.h"
#include "engine/particles/particles.h"
#include "game/combat/battle_test.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/weapon_set.h"
#include "game/destruction/destroyable.h"
#include "game/player/camera_movement.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

class WeaponsTest : public BattleTest {
 protected:
  // These must exist before a gun that names them is spawned. The tracers' own damage of 99 would
  // stand out if a gun failed to replace it, and their lifetime of 10 seconds outlasts the tests,
  // so shots that hit nothing can still be counted.
  WeaponsTest() {
    WriteContent("templates/round.json", R"({"layer": 10, "components": {"bullet":
        {"speed": 200, "layer_mask": [9], "stats_weapon_type": "SW_TAIL_GUNNER"}}})");
    WriteContent("templates/rounds.json", R"({"components": {"BulletsManager": {"bullet_prefab": "@round"}}})");
    WriteContent("templates/tracers.json", R"({"components": {"Particles": {"speed": 200, "lifetime": 10},
        "particle_damage_raycast_shuriken": {"damage": 99, "collides_with": [9], "on_hit_lifetime": 0}}})");
  }

  /// With the cannons "left" and "right", a unit to either side.
  Ref<weapons> SpawnGun(int layer, Vec3 position, const std::string& fields, const std::string& kind = "weapons") {
    const Ref<Object> gun =
        Spawn(R"({"layer": )" + std::to_string(layer) + R"(, "components": {")" + kind + R"(": {)" + fields + R"(}},
        "children": [{"name": "left", "position": [-1, 0, 0]}, {"name": "right", "position": [1, 0, 0]}]})");
    gun->SetPosition(position);
    return gun->Get<weapons>();
  }
  // A view into the live particles, so it should be fetched again after frames have run.
  static std::span<const Particle> Tracers(const weapons& gun) {
    return gun.bullet_particler_go->Get<Particles>()->All();
  }
  // Degrees from +z towards +x, so -135 points along -x and -z alike.
  static float YawOf(const Particle& shot) { return std::atan2(shot.velocity.x, shot.velocity.z) * kRadToDeg; }
};

// Five volleys a second from two cannons make ten bullets, so 5 damage a second is 0.5 each. A
// bullet needs 0.09 seconds to cover 18 units: by 1.8 seconds the nine volleys from 0 to 1.6 have
// landed, for 18 hits and 9 damage. The tenth brings the kill.
TEST_F(WeaponsTest, SharesItsDamageOverItsBulletsAndIsCreditedWithTheKill) {
  const Ref<destroyable> enemy =
      SpawnEnemy({0, 0, 100}, R"("destroyable": {"health": 10, "enemy_type": "AIRPLANE"})")->Get<destroyable>();
  const Ref<weapons> gun = SpawnGun(10, {0, 0, 80}, R"("bullet_canon_mng": "@rounds", "cannon_list": ["left", "right"],
      "cannon_firerate": 5, "first_shoot_delay": 0)");
  gun->GetObject().Send("OnSetDamagePerSecond", 5.f);
  gun->GetObject().Send("OnEnableShooting");
  RunSeconds(1.8f);
  EXPECT_FLOAT_EQ(enemy->GetHealth(), 1) << "18 hits";
  RunSeconds(0.2f);
  EXPECT_TRUE(enemy->IsDestroyed());
  EXPECT_EQ(Stats::GetLevelStats()->stats_killing_weapon[Ordinal(eSpecialWeaponType::SW_TAIL_GUNNER)], 1);
}

// With one shot at a time, four a second, shots leave at 0, 0.25, 0.5 and 0.75 seconds. Each
// carries 12 / 4 = 3 damage, for a total of 12.
TEST_F(WeaponsTest, ParticleBulletsTakeTheGunsDamageAndHitOnce) {
  const Ref<Dummy> enemy = SpawnDummy({0, 0, 100});
  const Ref<weapons> gun =
      SpawnGun(10, {0, 0, 80}, R"("bullet_particler_go": "@tracers", "cannon_list": ["left", "right"],
      "one_shot_per_cannon": true, "cannon_firerate": 4, "first_shoot_delay": 0, "on_enable_autofire": true)");
  gun->OnSetDamagePerSecond(12);
  RunSeconds(0.95f);
  EXPECT_EQ(enemy->Count(), 4);
  EXPECT_FLOAT_EQ(enemy->Total(), 12);
}

TEST_F(WeaponsTest, AnAttackAimsAtThePlayerOnTheFlightPlaneAndEndsByItself) {
  camera_movement::s_speed = 0;
  const Ref<weapons> gun =
      SpawnGun(9, {101, -40, 150}, R"("bullet_particler_go": "@tracers", "cannon_list": ["left"])");
  // The left cannon stands at (100, -40, 150) and the player at (0, 0, 50), so the aim is 100 back
  // along both x and z, or -135 degrees. Shots fall at 0.5, 1, 1.5 and 2 seconds. The shooting
  // time runs from the end of the delay, to 2.3, so a fifth at 2.5 is too late.
  gun->GetObject().Send("SetWeaponAttackParams",
                        WeaponAttackParams{.firerate = 2, .shoots_delay = 0.5f, .shoot_time = 1.8f});
  RunSeconds(0.45f);
  EXPECT_EQ(Tracers(*gun).size(), 0u);
  RunSeconds(0.1f);
  ASSERT_EQ(Tracers(*gun).size(), 1u);
  EXPECT_NEAR(YawOf(Tracers(*gun)[0]), -135, 0.01f);
  EXPECT_NEAR(Tracers(*gun)[0].position.y, 0, 1e-3f);

  // Frames go on while the clock stands still, but they must neither fire nor use up the attack's
  // time.
  Clock::SetScale(0);
  RunSeconds(3);
  EXPECT_EQ(Tracers(*gun).size(), 1u);
  Clock::SetScale(1);
  RunSeconds(3);
  EXPECT_EQ(Tracers(*gun).size(), 4u);
}

TEST_F(WeaponsTest, ABurstSweepsItsFans) {
  const Ref<weapons> gun = SpawnGun(9, {0, 0, 200}, R"("bullet_particler_go": "@tracers", "cannon_list": ["left"],
      "shoot_to_enemy": false, "cannon_firerate": 0.5, "first_shoot_delay": 0, "on_enable_autofire": true, "spread_cnt": 5,
      "spread_range_angle": 40, "spread_rot_time": 1, "spread_firerate": 4, "spread_rot_angle": 40)");
  RunSeconds(1.5f);
  ASSERT_EQ(Tracers(*gun).size(), 20u);
  // Four fans of five shots: neighbours in a fan are 40 / 4 = 10 degrees apart, and each fan is
  // turned 40 / 4 = 10 further than the last. Shot 7 is the third of the second fan, at 10 * (1 +
  // 1 + 2) = 40.
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(YawOf(Tracers(*gun)[i]), 10 * (1 + i / 5 + i % 5), 0.01f) << i;
}

TEST_F(WeaponsTest, CurvesShapeAFanAndRoundingAddsNone) {
  const Ref<weapons> gun = SpawnGun(9, {0, 0, 200}, R"("bullet_particler_go": "@tracers", "cannon_list": ["left"],
      "cannon_firerate": 0.1, "first_shoot_delay": 0, "on_enable_autofire": true, "spread_cnt": 3, "spread_rot_time": 1,
      "spread_firerate": 5, "spread_range_speed_animate": true, "spread_rot_speed_animate": true)",
                                    "WeaponsEx");
  RunSeconds(2);
  // Five fans of three, 0.2 seconds apart, fill the one second of the burst exactly. A rounding
  // error in the summed time could let in a sixth fan and make it 18.
  ASSERT_EQ(Tracers(*gun).size(), 15u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Length(Tracers(*gun)[i].velocity), 200 * (1.1f + 0.25f * i), 0.1f);
}

TEST_F(WeaponsTest, SurvivesMissingRatesAndCannons) {
  const Ref<weapons> once = SpawnGun(9, kZero, R"("bullet_particler_go": "@tracers", "cannon_list": ["left"],
      "cannon_firerate": 0, "on_enable_autofire": true)");
  SpawnGun(9, kZero, R"("bullet_particler_go": "@tracers", "one_shot_per_cannon": true, "on_enable_autofire": true)");
  // Shots that stand still are aimed where the player is, without a lead.
  WriteContent("templates/still.json", R"({"components": {"Particles": {"speed": 0},
      "particle_damage_raycast_shuriken": {"collides_with": [9]}}})");
  const Ref<weapons> still = SpawnGun(9, {101, -40, 150}, R"("bullet_particler_go": "@still", "cannon_list": ["left"],
      "first_shoot_delay": 0, "on_enable_autofire": true)");
  RunSeconds(3);
  // A rate of 0 must give one shot, not none and not an endless stream.
  EXPECT_EQ(Tracers(*once).size(), 1u);
  EXPECT_LT(Angle(still->bullet_particler_go->Forward(), {-1, 0, -1}), 0.1f);

  // The model has no right mount, and the third flash has no cannon at all.
  WriteContent("templates/flash.json", R"({"components": {"Particles": {}}})");
  const Ref<weapons> gun = SpawnGun(9, kZero, R"("bullet_canon_mng": "@rounds", "cannon_list": ["left", "right"],
      "shoot_particle_go_list": ["@flash", "@flash", "@flash"], "shoot_particle_external": true, "first_shoot_delay": 0)");
  const Ref<Object> model =
      Spawn(R"({"components": {"WeaponsDef": {"cannon_left": "Mount"}}, "children": [{"name": "Mount"}]})");
  gun->GetObject().Send("OnInitPrefabCannons", model->Get<WeaponsDef>());
  EXPECT_EQ(gun->cannon_list[0], model->Child(0));
  gun->EnableShooting(true);
  RunFrames(2);
  // The right cannon has no mount on this model and does not fire, which leaves the left one's
  // bullet. The guns above use particles and do not add to this count.
  EXPECT_EQ(BulletsManager::s_active_bullets_cnt, 1);
}

TEST_F(WeaponsTest, ACopyOfASetArmsAnEnemyThroughItsMounts) {
  const Ref<Object> shared = Spawn(R"({"components": {"WeaponSet": {"weapons_list": [
      {"weapon_type": "EWT_ROCKET_1"}, {"weapon": "Gun", "weapon_type": "EWT_ROCKET_2"}]}},
    "children": [{"name": "Gun", "components": {"weapons": {"bullet_particler_go": "@tracers", "cannon_list": ["left", "tail"]}},
                  "children": [{"name": "left"}, {"name": "tail"}]}]})");
  const Ref<Object> enemy = Spawn(R"({"position": [50, 0, 100], "components": {"WeaponsDef": {"cannon_left": "Wing"}},
      "children": [{"name": "Wing", "position": [-3, 0, 0]}]})");
  const Ref<WeaponSet> copy = shared->Copy(enemy->Position(), kNoRotation)->Get<WeaponSet>();
  // The first entry names no weapon, so arming has to pass over it and still reach the second. The
  // gun moves under the enemy, and its cannon names are matched to the mounts that WeaponsDef
  // gives.
  copy->InitWeapons(enemy->Get<WeaponsDef>(), enemy);

  const Ref<weapons> gun = copy->weapons_list[1].weapon;
  EXPECT_EQ(gun->GetObject().Parent(), enemy);
  EXPECT_EQ(gun->cannon_list[0], enemy->Child(0));
  EXPECT_EQ(gun->cannon_list[1]->Name(), "tail") << "a name that is no mount's stays";
  EXPECT_EQ(shared->Get<WeaponSet>()->weapons_list[1].weapon->cannon_list[0]->Name(), "left") << "the set is untouched";
}

TEST_F(WeaponsTest, DropsNoBombWhileReloading) {
  const Ref<weapons> bay =
      SpawnGun(10, kZero, R"("bullet_canon_mng": "@rounds", "cannon_list": ["left"], "cannon_firerate": 0.5)");
  // Both presses come before a frame runs, so the second finds the bay already reloading. At 0.5
  // shots a second that lasts 2 seconds: still busy at 1.9, ready at 2.05.
  for (int press = 0; press < 2; ++press) m_player->StartRoutine(bay->OnBombFireCR(kNoRotation));
  EXPECT_EQ(BulletsManager::s_active_bullets_cnt, 1);
  RunSeconds(1.9f);
  EXPECT_TRUE(bay->IsBombReloading());
  RunSeconds(0.15f);
  EXPECT_FALSE(bay->IsBombReloading());
}

TEST_F(WeaponsTest, AGunThatOutlivesTheSceneKeepsItsBullets) {
  const std::string fields = R"("bullet_canon_mng": "@rounds", "cannon_list": ["."], "first_shoot_delay": 0)";
  const Ref<weapons> first = SpawnGun(9, kZero, fields);
  EXPECT_EQ(SpawnGun(9, kZero, fields)->bullet_canon_mng, first->bullet_canon_mng);

  // Guns that name the same template share one pool within a scene. This one is marked as lasting
  // while still inactive, so that by the time it is switched on and gets its bullets it is known
  // to outlive the scene.
  const Ref<Object> lasting = SpawnInactive(R"("weapons": {)" + fields + "}");
  lasting->KeepAcrossScenes();
  lasting->SetActive(true);
  ChangeScene();
  lasting->Send("OnEnableShooting");
  RunFrames(2);
  EXPECT_EQ(BulletsManager::s_active_bullets_cnt, 1);
}

}  // namespace

}  // namespace vantora
