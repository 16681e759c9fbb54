/*
 * Follows single enemies along their paths, through dog fights and down to the ground, mostly by
 * timing when they speed up, leave or fall. Times add up across the calls in a test, so changing
 * one wait shifts what each later check means. Several tests hold a reference to a plane, since it
 * can no longer be found by index once it has left the active list.
 */
#include "engine/animation/animation.h"
#include "engine/particles/particles.h"
#include "engine/physics/body.h"
#include "game/combat/weapons.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/destroyable.h"
#include "game/enemies/attack_spline.h"
#include "game/enemies/enemy_test.h"
#include "game/enemies/spline.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/tail_gunner_controller.h"

namespace vantora {
namespace {

using PathTest = EnemyTest;

// Counted from the launch, the samples fall at 3.9, 4.5, 5.1, 6.9, 7.5 and 8.1 s. The speed drops
// from 1 to 0.2 between 4 and 5, holds until 7 and is back at 8; half way through a ramp it is
// 0.6.
TEST_F(PathTest, StaggeredAttackersPauseTogether) {
  LaunchWave(R"("attacker_count": 2, "anim_pause_time": 5, "anim_pause_sustain": 2, "anim_pause_speed": 0.2)");
  RunSeconds(2);
  const std::pair<float, float> speeds[] = {{1.9f, 1},    {0.6f, 0.6f}, {0.6f, 0.2f},
                                            {1.8f, 0.2f}, {0.6f, 0.6f}, {0.6f, 1}};
  for (const auto& [wait, speed] : speeds) {
    RunSeconds(wait);
    for (const EnemyInfo* enemy : Flying()) EXPECT_NEAR(enemy->m_spline_controller->PathState()->speed, speed, 0.05f);
  }
  // By 8 s the first plane has played 4 + 0.6 + 0.4 + 0.6 = 5.6 s of its clip. The second is 1 s
  // behind at 4.6, which leaves 5.4 s and ends at 13.4, or 5.3 s from here.
  EXPECT_NEAR(SecondsUntil([] { return FlyingCount() == 0; }), 5.3f, 0.1f);
}

// Twelve seconds outlast the 10 s clip, yet the plane stays. It goes once the camera, now moving
// at 100, has covered about 140 units.
TEST_F(PathTest, AfterItsPathAnEnemyCanWaitForTheScreenToLeaveIt) {
  LaunchWave(R"("anim_stop_time": 1)");
  Flying().at(0)->m_spline_controller->DestroyAtCamera = true;
  RunSeconds(12);
  ASSERT_EQ(FlyingCount(), 1);
  camera_movement::s_speed = 100;
  EXPECT_NEAR(SecondsUntil([] { return FlyingCount() == 0; }), 1.4f, 0.1f);
}

// The path is lost at 0.5 s, but the plane starts to fall, shown by its gaining a Body, at 1 s.
// The message is sent once, so the loss has to be remembered until the protection ends.
TEST_F(PathTest, ADestroyedPathSparesAnEnemyOnlyWhileItIsProtected) {
  LaunchWave(R"("destroyable_path": true, "fall_frequency": "FFT_ALWAYS")");
  RunSeconds(0.5f);
  Named("Wave").Send("OnPathDestroy");
  EXPECT_NEAR(SecondsUntil([] { return Plane(0).Get<Body>() != nullptr; }), 0.5f, 0.05f);
}

TEST_F(PathTest, AnEscortComesInKeepsStationAndLeaves) {
  LaunchWave(
      R"("anim_clip": "idle")",
      R"("FollowCamera": {"follow_camera_stay_time": 5, "follow_lerp_time": 2, "follow_camera_end_dist_x": 80})");
  camera_movement::s_speed = 20;
  // Measured from the camera's z, so that a plane keeping station reads as constant while the
  // camera moves at 20.
  const auto ahead = [] { return Plane(0).Position() - kForward * camera_movement::s_camera_pos.z; };
  EXPECT_TRUE(Near(ahead(), {0, 130, 200}));
  RunSeconds(2.1f);
  EXPECT_TRUE(Near(ahead(), {0, 130, 150}, 0.1f));
  // This is 6.9 s after launch, just before the 2 s approach and the 5 s stay are over. The way
  // out takes another 2 s, so at 8.9 s it is nearly at 80 to the side and disappears at about 9 s.
  RunSeconds(4.8f);
  EXPECT_TRUE(Near(ahead(), {0, 130, 150}, 0.1f));
  RunSeconds(2);
  EXPECT_TRUE(Near(ahead(), {80, 130, 200}, 2));
  EXPECT_LT(SecondsUntil([] { return FlyingCount() == 0; }), 0.2f);
}

TEST_F(PathTest, ASplineNeedsTwoMarkersAndOrdersThemByName) {
  Spawn(
      R"([{"name": "Two", "components": {"Spline": {}}, "children": [{"name": "b", "position": 2}, {"name": "A", "position": 1}]},
            {"name": "One", "components": {"Spline": {}}, "children": [{"name": "A"}]},
            {"name": "None", "components": {"Spline": {"AutoClose": true}}}])");
  const Spline& two = Named<Spline>("Two");
  // Two markers give four nodes, one extra at each end, so node 1 is the first marker: "A",
  // although it is listed after "b".
  ASSERT_EQ(two.mNodes.size(), 4u);
  EXPECT_TRUE(Near(two.mNodes[1].Point, kOne));
  EXPECT_EQ(two.CalcStartIndex(9.9f, 1), 1);
  // The end of the path is outside the range, so 10 finds no segment where 9.9 does. With fewer
  // than two markers there is no segment at all, and the answer is -1 even at 0.
  EXPECT_EQ(two.CalcStartIndex(10, 1), -1);
  EXPECT_EQ(Named<Spline>("One").mNodes.at(0).Time, 0);
  EXPECT_EQ(Named<Spline>("One").CalcStartIndex(0, 1), -1);
  EXPECT_EQ(Named<Spline>("None").CalcStartIndex(0, 1), -1);
}

using DogFightTest = EnemyTest;

TEST_F(DogFightTest, AFighterChasesFiresOnlyAheadAndLeavesSideways) {
  player_controller::s_player_pos = {20, 0, 100};
  StartLevel(
      R"({"template": "wave", "components": {"attack_spline": {"dog_fight_type": "DFT_AIRPLANE", "dog_fight_time": 15}},
                 "overrides": {"Marker": {"rotation": [0, 180, 0]}}})");
  // The template names a clip, which has to be cleared before the launch for the plane to steer
  // itself.
  Named("Wave").Get<attack_spline>()->anim_clip = nullptr;
  Named("Wave").Send("OnTriggerEnterMy");
  const Ref<Object> plane = Plane(0);
  const Ref<weapons> gun = plane->Find("Gun")->Get<weapons>();

  int firing_frames = 0;
  float time = 0;
  // The limit of 30 s ends the loop even if the plane never leaves; the checks after it then fail.
  // Each frame must cover the same distance, so turning may not change its speed of 40.
  for (Vec3 last = plane->Position(); plane->IsActive() && time < 30; time += kFrameTime) {
    RunFrames();
    ASSERT_NEAR(Distance(plane->Position(), std::exchange(last, plane->Position())), 40 * kFrameTime, 0.01f);
    if (!plane->IsActive() || !gun->IsShootingEnabled()) continue;
    ++firing_frames;
    ASSERT_LT(time, 10);
    ASSERT_LT(std::abs(plane->Position().y), 40);
  }
  // Without a minimum, a gun that never fired would pass the checks inside the loop.
  EXPECT_GT(firing_frames, 60);
  EXPECT_GE(time, 14.99f);
  EXPECT_FALSE(plane->IsActive());
  EXPECT_GT(std::abs(plane->Position().x), 100);
}

// The mode is set after the launch message and still takes effect in the frames that follow. With
// the counter at 5 the fifth plane, at index 4, gets 400 health instead of 100, and it leaves at
// about 6.1 s, well before the 10 s clip ends.
TEST_F(DogFightTest, EveryFifthPlaneTurnsOnTheTailGunner) {
  LaunchWave(R"("attacker_count": 6, "spawn_delay": 0, "pos_shift": [10, 0, 0])");
  globals::s_gameplay_type = eGameplayType::GT_TAIL_GUNNER;
  TailGunnerController::s_dogfight_cnt = 5;
  RunSeconds(2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Plane(i).Get<destroyable>()->GetHealth(), i == 4 ? 400 : 100) << i;
  EXPECT_NEAR(SecondsUntil([] { return FlyingCount() == 5; }), 4.1f, 0.1f);
}

using CrashTest = EnemyTest;

TEST_F(CrashTest, TheSixthPlaneFallsAndIsGoneAfterTwentySeconds) {
  LaunchWave(R"("attacker_count": 6, "spawn_delay": 0, "pos_shift": [10, 0, 0])");
  RunSeconds(1);
  // The first five are gone within two frames. Index 0 is looked up anew each time, as another
  // plane takes the place.
  for (int left = 5; left > 0; --left) {
    Kill(Plane(0));
    RunFrames(2);
    ASSERT_EQ(FlyingCount(), left);
  }
  const Ref<Object> wreck = Plane(0);
  Kill(*wreck);
  RunSeconds(3);
  EXPECT_EQ(wreck->Layer(), kLayerCrashingPlane);
  EXPECT_LT(wreck->Position().y, -30);
  const Ref<Particles> smoke = wreck->GetInTree<Particles>();
  ASSERT_TRUE(smoke && smoke->IsPlaying());

  // 3 s have passed, so 17 more make 20. The smoke must then have stopped and been detached, since
  // the plane goes back to its pool, and the Body is looked for one frame later.
  EXPECT_NEAR(SecondsUntil([] { return FlyingCount() == 0; }), 17, 0.1f);
  EXPECT_FALSE(smoke->IsPlaying() || smoke->GetObject().Parent());
  RunFrames();
  EXPECT_FALSE(wreck->Get<Body>());
}

// The box is 20 high and centred at -185, so its top is at -175. Hitting it ends the fall well
// before the 20 s limit.
TEST_F(CrashTest, AFallEndsOnTheGround) {
  LaunchWave(R"("fall_frequency": "FFT_ALWAYS")");
  Spawn(R"({"position": [0, -185, 0], "components": {"BoxCollider": {"size": [5000, 20, 5000]}}})");
  RunSeconds(1);
  const Ref<Object> wreck = Plane(0);
  Kill(*wreck);
  EXPECT_LT(SecondsUntil([] { return FlyingCount() == 0; }), 10);
  EXPECT_NEAR(wreck->Position().y, -175, 5);
}

// No EnemyInfo stands above this one, so the test sends the messages itself and the object has to
// go inactive on its own, 1 s after its death.
TEST_F(CrashTest, AnEnemyWithoutAPoolDiesAndSwitchesItselfOff) {
  StartLevel(
      R"({"name": "Loner", "components": {"ai_controller_spline": {"fall_always": true, "delayed_destroy_time": 1}}})");
  Named("Loner").Send("OnSpawn");
  Named("Loner").Send("OnDestroyMy");
  EXPECT_NEAR(SecondsUntil([] { return !Named("Loner").IsActive(); }), 1, 0.04f);
}

}  // namespace
}  // namespace vantora
