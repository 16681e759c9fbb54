/*
 * Exercises the table of targets in globals: AddEnemy hands out slots, RemoveEnemy frees them, and
 * the range and random queries read them. The fixture makes a new hub for a test, and Register
 * puts a target into it. Some queries also depend on the static camera and player plane, which the
 * tests set beforehand.
 */
#include <set>

#include "engine/render/camera.h"
#include "game/core/globals.h"
#include "game/enemies/ai_controller_spline.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using enum eActiveEnemyType;

class TargetsTest : public WorldTest {
 protected:
  TargetsTest() {
    WriteContent("scenes/Vantora_2_x_Global_Player_Data.json", R"({"objects": []})");
    hub = Object::Create("Hub")->Add<globals>();
  }

  static Ref<Object> At(Vec3 position) {
    const Ref<Object> object = Object::Create("Target");
    object->SetPosition(position);
    return object;
  }
  // A proxy stands in for the target's position in range checks and is what a random pick returns,
  // whereas GetEnemiesInRange still reports the target itself.
  Ref<Object> Register(eActiveEnemyType kind, Vec3 position, Ref<Object> proxy = nullptr) {
    const Ref<Object> target = At(position);
    hub->AddEnemy(target, nullptr, proxy, kind);
    return target;
  }

  Ref<globals> hub;
};

TEST_F(TargetsTest, ReusesSlotsAndKeepsItsCountsRight) {
  const Ref<Object> friendly = Register(AET_PLAYER_AIR, kZero);
  // The friendly one holds slot 0, so starting at 1 fills the table exactly and the next AddEnemy
  // is refused with -1.
  for (int i = 1; i < globals::kMaxEnemies; ++i) Register(AET_ENEMY_OTHER, kZero);
  EXPECT_EQ(hub->AddEnemy(At(kZero), nullptr, nullptr, AET_ENEMY_AIR), -1);
  EXPECT_EQ(hub->GetRandomEnemyTransform(AET_PLAYER_ALL), friendly);
  EXPECT_FALSE(hub->GetRandomEnemyTransform(AET_ALL));

  // Freeing slot 7 twice and passing -1 must change the count once: 99 enemies become 98. Slot 7
  // is then the next one given out.
  for (const int slot : {7, 7, -1}) hub->RemoveEnemy(slot);
  EXPECT_EQ(hub->GetEnemyTypeCount(AET_ENEMY_ALL), 98);
  EXPECT_EQ(hub->AddEnemy(At(kZero), nullptr, nullptr, AET_ENEMY_AIR), 7);

  // Destroyed without RemoveEnemy, yet slot 0 must be reusable and the friendly count must drop to
  // 0.
  DestroyNow(friendly);
  EXPECT_EQ(hub->AddEnemy(At(kZero), nullptr, nullptr, AET_ENEMY_AIR), 0);
  EXPECT_EQ(hub->GetEnemyTypeCount(AET_PLAYER_ALL), 0);
  EXPECT_EQ(hub->GetEnemyTypeCount(AET_ALL), 100);
}

TEST_F(TargetsTest, MeasuresRangeToTheProxyAndGivesAListOfOneTheNearest) {
  Register(AET_PLAYER_AIR, {1, 0, 0});
  const Ref<Object> far = Register(AET_ENEMY_AIR, {50, 0, 0});
  const Ref<Object> near = Register(AET_ENEMY_GROUND, {0, -500, 0}, At({20, 0, 0}));
  Register(AET_ENEMY_AIR, {30, 0, 0});
  Register(AET_ENEMY_AIR, {60, 0, 0});

  std::array<Ref<Object>, 5> found;
  // By proxy, near is 20 away, not 500. The target at exactly 60 is left out, so 50, 20 and 30
  // make three.
  EXPECT_EQ(hub->GetEnemiesInRange(AET_ENEMY_ALL, At(kZero), found, 60), 3);
  // Room for two is filled in slot order, so the first entry is far at 50. Room for one gives the
  // nearest instead.
  EXPECT_EQ(hub->GetEnemiesInRange(AET_ENEMY_ALL, At(kZero), std::span(found).first(2), 60), 2);
  EXPECT_EQ(found[0], far);
  EXPECT_EQ(hub->GetEnemiesInRange(AET_ENEMY_ALL, At(kZero), std::span(found).first(1), 60), 1);
  EXPECT_EQ(found[0], near);
}

TEST_F(TargetsTest, ThePlayerIsInRangeOfWhatSeemsNearFromTheCamera) {
  camera_movement::s_camera_pos = {0, 100, 0};
  player_controller::s_player_plane = Plane(-kUp, kZero);
  std::array<Ref<Object>, 1> found;
  // Seen from height 100, a point at y = -100 crosses the plane y = 0 halfway: x = 18 appears at
  // 9, inside the range of 10, and x = 22 at 11, outside it.
  EXPECT_EQ(hub->GetEnemiesInRange(AET_PLAYER, At({18, -100, 0}), found, 10), 1);
  EXPECT_EQ(hub->GetEnemiesInRange(AET_PLAYER, At({22, -100, 0}), found, 10), 0);
}

TEST_F(TargetsTest, PicksOnlyProxiesOfEnemiesOnScreen) {
  camera_movement::s_camera = At(kZero)->Add<Camera>();
  // Behind the camera although its proxy is not, while the next one is in view but has no proxy;
  // neither may be picked.
  Register(AET_ENEMY_AIR, {0, 0, -50}, At(kZero));
  Register(AET_ENEMY_AIR, {0, 0, 50});
  EXPECT_FALSE(hub->GetRandomEnemyTransform(AET_ENEMY_ALL));

  const std::set<Object*> proxies{At(kZero), At(kZero)};
  for (Object* proxy : proxies) Register(AET_ENEMY_AIR, {0, 0, 50}, proxy);
  Register(AET_ENEMY_AIR, {500, 0, 50}, At(kZero));
  std::set<Object*> picked;
  // A hundred draws make it practically certain that both valid proxies turn up, and that the one
  // of the off-screen target would show if it were eligible.
  for (int i = 0; i < 100; ++i) picked.insert(hub->GetRandomEnemyTransform(AET_ENEMY_ALL));
  EXPECT_EQ(picked, proxies);
}

TEST_F(TargetsTest, PrefersAGroundTargetThatNoTurretFollows) {
  const Ref<Object> free = Register(AET_ENEMY_GROUND, {90, 0, 0});
  const Ref<Object> nearest = Register(AET_ENEMY_GROUND, {10, 0, 0});
  free->SetActive(false);
  const auto pilot = free->Add<ai_controller_spline>();
  // The target at 90 beats the one at 10 while its pilot has no following turret; once it has one,
  // the nearest wins. Being inactive does not rule a target out.
  EXPECT_EQ(hub->GetRandomEnemyTransform(AET_ENEMY_GROUND, At(kZero)), free);
  pilot->following_turret = At(kZero);
  EXPECT_EQ(hub->GetRandomEnemyTransform(AET_ENEMY_GROUND, At(kZero)), nearest);
  EXPECT_FALSE(hub->GetRandomEnemyTransform(AET_ENEMY_GROUND, At({0, 0, 600})));
}

}  // namespace
}  // namespace vantora
