/*
 * Puts turrets, a train and bosses into small levels and checks when they can be hit, when they
 * fire and how they break. Turrets are polled frame by frame for changes of state, while the train
 * and the bosses are driven by messages sent straight to them. Some cases set global state, such
 * as the running event or the attack multiplier, which the code under test reads.
 */
#include "engine/physics/body.h"
#include "engine/render/screen.h"
#include "game/combat/damage_manager.h"
#include "game/combat/weapons.h"
#include "game/core/globals.h"
#include "game/destruction/destroyable.h"
#include "game/enemies/boss_partso.h"
#include "game/enemies/enemy_test.h"
#include "game/menus/gui_main_menu.h"
#include "game/player/camera_movement.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {
namespace {

class TurretTest : public EnemyTest {
 protected:
  // The fields are appended after a comma, so they must not be empty. The clip lifts the turret by
  // one unit in 1 s.
  void Start(const std::string& position, const std::string& fields, float rail_speed = 0) {
    WriteClip("rise", 1, -kUp, kZero);
    StartLevel(R"({"name": "Turret", "position": )" + position + R"(, "components": {"weapons": {}, "destroyable": {},
      "turret_controller": {"turret_mesh": "Mount", "cannon_trans": "Barrel", )" +
                   fields + R"(}},
      "children": [{"name": "Proxy"}, {"name": "Lift", "components": {"Animation": {"clip": "rise", "play_automatically": false}},
                    "children": [{"name": "Mount", "children": [{"name": "Barrel"}]}]}]})",
               rail_speed);
  }
  static bool IsFiring() { return Named<weapons>("Turret").IsShootingEnabled(); }
  // SecondsUntil calls this repeatedly, so each poll also checks that the proxy and the
  // vulnerability switch together.
  static bool IsExposed() {
    EXPECT_EQ(Named("Turret/Proxy").IsActive(), Named<destroyable>("Turret").m_vulnerable);
    return Named("Turret/Proxy").IsActive();
  }
};

TEST_F(TurretTest, APopUpTurretRisesShootsSinksAndHides) {
  Screen::SetNativeSize(1280, 720);
  Start("[0, -175, 304]", R"("animation_show": "Lift", "camera_collider_obj": "Proxy")", 20);
  SecondsUntil(IsExposed);
  EXPECT_NEAR(304 - camera_movement::s_camera_pos.z, 353, 0.7f);
  // One cycle is 1 s rising, 3 s firing, 1 s sinking and 1 s hidden. Two take 12 s, or 240 units
  // at a speed of 20, so the camera goes from about -49 to 191 and is still short of the turret at
  // 304.
  for (int cycle = 0; cycle < 2; ++cycle) {
    EXPECT_NEAR(SecondsUntil(IsFiring), 1, 0.06f);
    EXPECT_NEAR(SecondsUntil(std::not_fn(IsFiring)), 3, 0.06f);
    EXPECT_NEAR(SecondsUntil(std::not_fn(IsExposed)), 1, 0.06f);
    EXPECT_NEAR(SecondsUntil(IsExposed), 1, 0.06f);
  }
  SecondsUntil([] { return camera_movement::s_camera_pos.z > 305; });
  // Searching for 7 s covers more than a whole cycle of 6 s, so infinity means that it skipped its
  // turn to fire.
  EXPECT_EQ(SecondsUntil(IsFiring, 7), kInfinity) << "it is silent once passed";
}

TEST_F(TurretTest, AimsFromWhereItIsSeenAndKeepsToItsLimits) {
  // It is seen on the flight plane half way to the camera, at (50, 0, 100).
  Start("[100, -130, 236]", R"("limit_angle_x": 20)");
  Named("Player").SetPosition({0, 0, 50});
  RunSeconds(6);
  // From (50, 0, 100) to the player at (0, 0, 50) the heading is 225; from the turret's real place
  // it would be about 208. The barrel's 340 is 20 degrees above level, which is the limit, while
  // the real line rises by about 32.
  EXPECT_NEAR(Named("Turret/Lift/Mount").Euler().y, 225, 0.5f);
  EXPECT_NEAR(Named("Turret/Lift/Mount/Barrel").LocalEuler().x, 340, 0.5f);
  EXPECT_TRUE(IsFiring());

  Achievements::s_event_playing =
      Spawn(R"({"active": false, "components": {"AchievementEx": {}}})")->Get<AchievementEx>();
  // A running event with this flag silences a turret that was firing a frame ago.
  Achievements::s_event_playing->SetEventFlag(EventFlag::EF_NO_TURRET_SHOOT);
  RunFrames();
  EXPECT_FALSE(IsFiring());
}

// The prey is there from the start and fire opens after 2 s. Losing it stops the gun on the next
// frame.
TEST_F(TurretTest, AHunterHoldsFireUnlessItHasATarget) {
  Start("[0, 0, 100]", R"("target_enemy_type": "AET_ENEMY_OTHER")");
  const Ref<Object> prey = Spawn(R"({"position": [50, 0, 100], "components": {"Target": {}}})");
  EXPECT_NEAR(SecondsUntil(IsFiring), 2, 0.05f);
  prey->Send("OnDestroyMy");
  RunFrames();
  EXPECT_FALSE(IsFiring());
}

using GroundTest = EnemyTest;

TEST_F(GroundTest, ATrainFollowsItsSpawnersClipAndDerailsBehindALostWagon) {
  WriteContent("templates/wagon.json", R"({"parameters": {"lead": 0}, "components": {"Body": {"kinematic": true},
    "Animation": {}, "AnimSpeedSet2": {"anim_time": "$lead", "on_start": false}}})");
  // "Bare" has neither a Body nor an Animation, so the train has to cope with a listed wagon it
  // can't move. "C" takes the default lead of 0.
  StartLevel(Wave(R"("attacker": "Train", "anim_speed": 2)") + R"(, {"name": "Train", "active": false,
    "components": {"SplineControllerEx": {}, "Train": {"child_list": ["A", "B", "Bare", "C"]}, "ai_vehicle": {}},
    "children": [{"template": "wagon", "name": "A", "with": {"lead": 2}}, {"template": "wagon", "name": "B", "with": {"lead": 1}},
                 {"name": "Bare"}, {"template": "wagon", "name": "C"}]})");
  Named("Wave").Send("OnTriggerEnterMy");
  RunSeconds(1);
  // The clip moves 10 a second and plays at double speed, so after 1 s "C" is at -20. The lead of
  // "A" adds 2 s of clip, which makes (2 + 2) * 10 = 40.
  EXPECT_NEAR(Named("Train/A").Position().z, -40, 0.5f);
  EXPECT_NEAR(Named("Train/C").Position().z, -20, 0.5f);

  // The lost wagon itself rolls on, from -30 to -50 in the next second, and the one behind it
  // drops. The two messages after this one must not stop the train.
  Named("Train").Send("OnChildDestroyed", Named("Train/B"));
  Named("Train").Send("OnSpawn");
  Named("Train").Send("OnDestroyMy");
  RunSeconds(1);
  EXPECT_NEAR(Named("Train/B").Position().z, -50, 0.5f);
  EXPECT_LT(Named("Train/C").Position().y, -4);
}

TEST_F(GroundTest, ABossTakesHalfDamageAndItsDeathWinsTheMissionOnce) {
  GuiMainMenu::s_initialized = true;
  // A multiplier of 1 leaves the damage as sent, so the halving below comes from "health_mp"
  // alone.
  DamageManager::s_player_attack_power_mp = 1;
  StartLevel(
      R"({"name": "Boss", "position": [0, 0, 100], "components": {"BossHealthMp": {"health_mp": 2}, "destroyable": {},
    "Trigger": {"trigger_message": "TM_OnDestroyMy"}, "EventMissionVictory": {}}})");
  Named("Boss").Send("OnDamage", 100);
  EXPECT_EQ(Named<destroyable>("Boss").GetHealth(), 50);
  // Half of 101 is 50.5, just enough to use up the remaining 50.
  Named("Boss").Send("OnDamage", 101);
  RunSeconds(2);
  Named("Boss").Send("OnRunEvent");
  WriteContent("scenes/Vantora_2_x_Empty_Scene.json", R"({"objects": []})");
  // Death started the victory, 2 s have passed and 8 remain. If the second "OnRunEvent" had
  // restarted it, the wait would be 10.
  EXPECT_NEAR(SecondsUntil([] { return globals::s_destroying_scene; }), 8, 0.1f);
}

TEST_F(GroundTest, ABossOfPartsBreaksOneForEachHitThatEmptiesIt) {
  const Ref<Object> boss =
      Spawn(R"({"components": {"boss_partso": {"boss_parts": ["A", null, "C"], "particle_explosion": "@smoke"}},
                                     "children": [{"name": "A"}, {"name": "C"}]})");
  boss->Send("OnDamage", 250);
  // 250 would empty more than one part, but the surplus is lost and the next part starts at a full
  // 100.
  EXPECT_EQ(boss->Get<boss_partso>()->health, 100);
  EXPECT_EQ(boss->Find("A")->ChildCount(), 1);
  // The second hit uses up the null entry and the third breaks "C". Two more hits come after the
  // last part and must not add another explosion to it.
  for (int i = 0; i < 4; ++i) boss->Send("OnDamage", 100);
  EXPECT_EQ(boss->Find("C")->ChildCount(), 1);
}

}  // namespace
}  // namespace vantora
