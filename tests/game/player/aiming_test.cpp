/*
 * Checks the view from the tail gunner's seat, a part that yaws with the steering, and a turret
 * that turns on enemies. Each test brings up the shared player, spawns its own objects from JSON,
 * feeds keys or mouse positions, and lets game time run before it looks at the result. The objects
 * are reached through statics such as TailGunnerController::s_instance, so the rig or hub has to
 * be spawned first.
 */
#include "game/core/globals.h"
#include "game/player/flight_test.h"
#include "game/player/tail_gunner_controller.h"

namespace vantora {
namespace {

class Aiming : public FlightTest {
 protected:
  void FlyWithGunner() {
    Spawn(R"([{"name": "Fade", "components": {"EventScreenFade": {}}},
      {"name": "GunnerRig",
       "components": {"TailGunnerController": {
         "canon_trans": "Cannon", "camera_trans": "Lens", "cabine_model_root": "Cabin", "screen_fade": "Fade"}},
       "children": [{"name": "Cannon"}, {"name": "Cabin"}, {"name": "Lens", "components": {"Camera": {}}}]}])");
    Fly();
  }
  static Object& Rig() { return TailGunnerController::s_instance->GetObject(); }
};

TEST_F(Aiming, TheGunnerTakesOverBehindAFadeAndHandsBackShielded) {
  FlyWithGunner();
  // One of the two rounds given by Load is spent at once, but IsOn stays false until the fade has
  // had time to cover the switch.
  Tap(Key::C);
  EXPECT_EQ(Weapon("Gunner").GetAmmo(), 1);
  EXPECT_FALSE(TailGunnerController::IsOn());
  RunSeconds(0.55f);
  EXPECT_TRUE(Rig().Find("Cabin")->IsActive());
  EXPECT_FALSE(Model().GetObject().IsActive() || Part("Gun").IsActive());

  InputFeed::MoveMouse({1000, 500});
  RunSeconds(3);
  // A point 200 units down the cannon must project onto the mouse pixel. Multiplying by (1, 1, 0)
  // drops the depth, so just the pixels are compared.
  const Vec3 shot = TailGunnerController::s_last_cannon_pos + TailGunnerController::s_last_cannon_dir * 200.f;
  EXPECT_TRUE(Near(camera_movement::s_camera->WorldToScreen(shot) * Vec3(1, 1, 0), {1000, 500, 0}, 1));
  InputFeed::MoveMouse({640, 360});
  RunSeconds(2);
  EXPECT_NEAR(DeltaAngle(0, Eye().Euler().y), 13.9f, 1);

  // This makes 9.75 seconds since the key, past the weapon's attack_time of 8. The plane is back
  // but still shielded, and 1.5 seconds later the shield is gone.
  RunSeconds(4.2f);
  EXPECT_TRUE(Model().GetObject().IsActive() && Part("Gun").IsActive() && player->IsPlayerInvulnerable());
  EXPECT_FALSE(Weapon("Super").IsActivable());
  RunSeconds(1.5f);
  EXPECT_FALSE(Rig().IsActive() || player->IsPlayerInvulnerable());
  EXPECT_TRUE(Weapon("Gunner").IsActivable());
}

TEST_F(Aiming, ALevelsGunnerIsFreeAndStaysUntilItIsCalledOff) {
  FlyWithGunner();
  // Started through the player instead of the key, the gunner costs no ammunition and outlasts the
  // 8 seconds of the weapon.
  player->ActivateTailGunnerScreenFade();
  RunSeconds(20);
  EXPECT_TRUE(TailGunnerController::IsOn());
  EXPECT_EQ(Weapon("Gunner").GetAmmo(), 2);
  player->DeactivateTailGunnerScreenFade();
  RunSeconds(1.2f);
  EXPECT_FALSE(TailGunnerController::IsOn() || player->IsSomeExclusiveWeaponActive());
  EXPECT_TRUE(Part("Gun").IsActive());
}

TEST_F(Aiming, CuttingTheGunnerShortEndsItsTimerToo) {
  FlyWithGunner();
  Tap(Key::C);
  RunSeconds(2);
  player->DeactivateTailGunner();
  EXPECT_FALSE(TailGunnerController::IsOn() || Rig().IsActive());
  player->ActivateTailGunner();
  // The first run had 6 of its 8 seconds left. If its timer survived the early end, it would
  // switch off this second run within these 10 seconds.
  RunSeconds(10);
  EXPECT_TRUE(TailGunnerController::IsOn());
}

TEST_F(Aiming, APartYawsWithTheSteeringAndSwingsBack) {
  Fly();
  const Ref<Object> rudder = Spawn(R"({"name": "Rudder", "components": {
    "MovementToRotation": {"dampening_time": 0.1, "dampening_max_speed": 100}}})");
  InputFeed::SetKey(Key::Left, true);
  RunFrames(3);
  // DeltaAngle gives -10 whether the yaw is reported as -10 or as 350.
  EXPECT_NEAR(DeltaAngle(0, rudder->Euler().y), -10, 0.01f);
  InputFeed::SetKey(Key::Left, false);
  RunSeconds(1);
  EXPECT_NEAR(DeltaAngle(0, rudder->Euler().y), 0, 0.01f);
}

TEST_F(Aiming, TheTurretFiresOnlyAtWhatIsInRange) {
  Load();
  const Ref<Object> hub = Spawn(R"({"name": "Hub", "active": false, "components": {"globals": {}}})");
  // The hub is spawned inactive, and the test sets the instance itself before AddEnemy goes
  // through it.
  globals::s_instance = hub->Get<globals>();
  const Ref<Object> mount = Spawn(R"({"name": "Mount", "children": [{"name": "Turret"}, {"name": "Guns"},
    {"name": "Sight", "components": {"TurretPlayer": {
      "turret_trans": "Turret", "weapons_go": "Guns", "smooth_time": 0.05, "smooth_max_speed": 720}}}]})");
  const Ref<Object> enemy = Spawn(R"({"name": "Enemy", "position": [80, 0, 0], "components": {"destroyable": {}}})");
  globals::s_instance->AddEnemy(enemy, nullptr, enemy, eActiveEnemyType::AET_ENEMY_AIR);
  RunFrames();
  EXPECT_FALSE(mount->Find("Guns")->IsActive());
  enemy->SetPosition({30, 0, 0});
  // At 80 units the guns stayed off, at 30 they fire. Facing +x is a yaw of 90, which takes at
  // least 0.125 seconds at 720 degrees a second.
  RunSeconds(1);
  EXPECT_TRUE(mount->Find("Guns")->IsActive());
  EXPECT_NEAR(mount->Find("Turret")->Euler().y, 90, 0.1f);
}

}  // namespace
}  // namespace vantora
