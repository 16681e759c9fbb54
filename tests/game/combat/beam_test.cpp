/*
 * Checks the beam weapons by placing them at the player's position, running a known number of
 * frames, and reading the hits on dummies and the last point of the drawn line. Damage is given
 * per second and dealt per frame, at 60 frames a second, so hit counts and totals follow from the
 * frames run.
 */
#include "engine/render/line_renderer.h"
#include "game/combat/battle_test.h"
#include "game/combat/discharge_weapon.h"
#include "game/core/globals.h"
#include "game/destruction/destroyable.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

namespace {

class BeamTest : public BattleTest {
 protected:
  /// At (0, 0, 50), pointing up the screen, with a line to draw on.
  Ref<Object> SpawnBeam(const std::string& components) {
    return Spawn(R"({"layer": 10, "position": [0, 0, 50], "components": {"LineRenderer": {}, )" + components + "}}");
  }
  static Vec3 Tip(const Object& beam) { return beam.Get<LineRenderer>()->points.back(); }

  // At 60 frames a second, 60 damage a second makes 1 a frame.
  const std::string m_mounted = R"("linked_transform": ".", "line_renderer": ".", "damage": 60)";
};

// At 15 a second the laser deals 0.25 a frame, so 30 health lasts 120 frames and 0.25 is left
// after 119. The enemy spans x = 2 to 6: the centre line misses it, but a ray half the width out,
// at x = 3, does not. Its near face is at z = 98, which is 48 from the laser at z = 50.
TEST_F(BeamTest, ALaserEndsOnItsTargetAndBurnsItByTheSecond) {
  const Ref<destroyable> enemy = SpawnEnemy({4, 0, 100}, R"("destroyable": {"health": 30})")->Get<destroyable>();
  const Ref<Dummy> behind = SpawnDummy({0, 0, 150});
  const Ref<Object> laser = SpawnBeam(R"("WeaponLaser": {"raycast_count": 2, "laser_width": 6})");
  laser->Send("OnSetDamagePerSecond", 15.f);
  RunFrames(119);
  EXPECT_FALSE(enemy->IsDestroyed());
  EXPECT_NEAR(Tip(*laser).z, 48, 0.01f);
  RunFrames(1);
  EXPECT_TRUE(enemy->IsDestroyed());
  EXPECT_EQ(behind->Count(), 0);
}

TEST_F(BeamTest, AProjectedLaserHitsWhatItCoversOnScreenOrElseWhatASideRayMeets) {
  const Ref<Object> laser =
      SpawnBeam(R"("WeaponLaser": {"damage_projection": "DPT_DAMAGE", "raycast_count": 2, "laser_width": 20})");
  laser->SetPosition({0, -100, 100});
  const Ref<Dummy> aside = SpawnDummy({10, -100, 150});
  RunFrames();
  EXPECT_EQ(aside->Count(), 1);
  EXPECT_NEAR(Tip(*laser).z, 48, 0.01f);

  // This target lies 100 above the laser, where no level ray meets it. The line of sight from the
  // camera at (0, 100, 0) through (0, 0, 100) reaches the laser's height at z = 200, hence a tip
  // 100 ahead of the laser.
  const Ref<Dummy> covered = SpawnDummy({0, 0, 100});
  RunFrames();
  EXPECT_EQ(covered->Count(), 1);
  EXPECT_NEAR(Tip(*laser).z, 100, 0.01f);
}

TEST_F(BeamTest, ArcsHitEachTargetOnceAFrameUpToTheirLimit) {
  const Ref<Dummy> first = SpawnDummy({0, 0, 95});
  const Ref<Dummy> second = SpawnDummy({0, 0, 125});
  const Ref<Dummy> too_far = SpawnDummy({0, 0, 175});
  for (const std::string kind : {R"("WeaponLaserArc": {)", R"("WeaponLaserArc2": {"root_transform": ".", )",
                                 R"("WeaponLaserArc3": {"direction_weight": [0, 0, 1], )"}) {
    for (const bool stops : {false, true}) {
      SCOPED_TRACE(kind + (stops ? " stopping" : ""));
      // The arcs' tips are in world coordinates, unlike the laser's: 93.01 is just past the first
      // dummy's face at 93, and 150.01 just past the full length from z = 50. The hits of too_far
      // are not cleared, so its final check covers all six arcs.
      first->hits = second->hits = {};
      const Ref<Object> arc =
          SpawnBeam(kind + m_mounted + R"(, "max_length": 100, "stop_on_hit": )" + (stops ? "true}" : "false}"));
      RunFrames(10);
      EXPECT_NEAR(first->Total(), 10, 1e-3f);
      EXPECT_EQ(second->Count(), stops ? 0 : 10);
      EXPECT_NEAR(Tip(*arc).z, stops ? 93.01f : 150.01f, 0.005f);
      DestroyNow(arc);
    }
  }
  EXPECT_EQ(too_far->Count(), 0);
}

// Tip is not used here, because it takes the last point and so needs at least one.
TEST_F(BeamTest, AnArcWithoutPointsIsHarmless) {
  const Ref<Dummy> enemy = SpawnDummy({0, 0, 95});
  SpawnBeam(R"("WeaponLaserArc": {"positions_cnt": 0, )" + m_mounted + "}");
  SpawnBeam(R"("WeaponLaserArc3": {"positions_cnt": 0, "end_transform": ".", )" + m_mounted + "}");
  RunFrames(3);
  EXPECT_EQ(enemy->Count(), 0);
}

// The outer dummy is closer to the gun but 20 off the centre line, against 10 for the inner one.
// The third is dead ahead, but its near face at z = 388 lies past the screen's edge at 373.
TEST_F(BeamTest, TheSeekingArcBendsToTheVisibleTargetNearestItsCentreLine) {
  const Ref<Dummy> outer = SpawnDummy({20, 0, 80});
  const Ref<Dummy> inner = SpawnDummy({-10, 0, 200});
  const Ref<Dummy> above_the_screen = SpawnDummy({0, 0, 390});
  const Ref<Object> arc = SpawnBeam(R"("WeaponLaserArc4": {"smooth": 20, )" + m_mounted + R"(}, "WeaponRaycast":
      {"linked_transform": ".", "linked_weapon": ".", "layer_mask": [9], "raycast_count_1_3_5": 5, "raycast_width": 40})");
  RunFrames(60);
  EXPECT_EQ(inner->Count(), 60);
  EXPECT_EQ(outer->Count() + above_the_screen->Count(), 0);
  EXPECT_LT(Distance(Tip(*arc), {-10, 0, 198}), 0.1f);
}

TEST_F(BeamTest, ADischargeSharesItsDamageAndOnlyPretendsInTheMenu) {
  globals::s_instance = SpawnInactive(R"("globals": {})")->Get<globals>();
  std::vector<Ref<Dummy>> enemies;
  for (const float x : {-20.f, 10.f, 30.f, 80.f}) {
    enemies.push_back(SpawnDummy({x, 0, 60}));
    globals::s_instance->AddEnemy(enemies.back()->GetObject(), nullptr, nullptr, eActiveEnemyType::AET_ENEMY_AIR);
  }
  WriteContent("templates/bolt.json", "{}");
  const Ref<Object> weapon = SpawnBeam(R"("WeaponDischargePlayer": {"lightning_template": "@bolt", "damage": 15,
      "damage_repeat_delay": 0.5, "target_enemy_type": "AET_ENEMY_ALL"})");
  const auto bolts = [&] { return std::ranges::count_if(weapon->Children(), &Object::IsActive); };
  RunSeconds(0.6f);
  EXPECT_EQ(bolts(), 3);
  EXPECT_LT(Angle(weapon->Child(1)->Right(), {10, 0, 10}), 0.1f);
  // One discharge of 15 * 0.5 = 7.5, shared by the three enemies in reach, gives 2.5 each; the one
  // at x = 80 gets nothing.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(enemies[i]->Total(), i < 3 ? 2.5f : 0);

  PlayerSpecialWeapon::s_main_menu_preview = true;
  RunSeconds(2);
  EXPECT_EQ(bolts(), 10);
  EXPECT_EQ(enemies[0]->Count(), 1);
}

}  // namespace

}  // namespace vantora
