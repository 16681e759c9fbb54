/*
 * Steers the player's plane with simulated keys, mouse, finger and tilt sensor, and checks its
 * target m_screen_pos in pixels, the spot where it is drawn, and its roll. Input is fed first and
 * takes effect in the frames run after it. A flight starts at half the screen width and a fifth of
 * the height, so expectations begin at {640, 144} or {540, 384}.
 */
#include "game/core/globals.h"
#include "game/core/gui_settings.h"
#include "game/player/flight_test.h"
#include "game/progress/stats.h"

namespace vantora {
namespace {

using enum eControllsType;

class Steering : public FlightTest {
 protected:
  Vec2 DrawnAt() const { return camera_movement::s_camera->WorldToScreen(player->GetObject().Position()); }
  float Bank() const { return DeltaAngle(0, Model().GetObject().LocalEuler().z); }
  // The finger stays down after the call until LiftTouch(0), so a second Touch is a drag.
  void Touch(Vec2 position, int frames = 1) {
    InputFeed::SetTouch(0, position);
    RunFrames(frames);
  }
};

TEST_F(Steering, AKeyMovesThePlaneInTheFrameThatReadsItAndUpToTheEdge) {
  player_controller::SetControllsType(CTRL_JOYPAD);
  Fly();
  InputFeed::SetKey(Key::Right, true);
  RunFrames();
  EXPECT_EQ(player_controller::GetUsedControllsType(), CTRL_KEYBOARD_OR_JOYSTICK);
  EXPECT_TRUE(Near(player->m_screen_pos, {650, 144, 0}));
  EXPECT_GT(DrawnAt().x, 640.5f);

  RunSeconds(0.7f);
  EXPECT_NEAR(Bank(), -50, 0.5f);
  // The key is still held, so the roll returns to level because the plane has stopped at the edge,
  // not because of a release.
  RunSeconds(2);
  EXPECT_NEAR(DrawnAt().x, 1241.6f, 0.1f);
  EXPECT_NEAR(DrawnAt().y, 144, 0.1f);
  EXPECT_NEAR(Bank(), 0, 0.5f);
  EXPECT_EQ(player->GetObject().Position().y, 0);
}

TEST_F(Steering, SlowMotionDoesNotSlowTheHand) {
  player_controller::SetControllsType(CTRL_JOYPAD);
  Fly();
  // Scaled time would move the plane about 3 pixels in 30 frames; the expected 300 means 10 per
  // frame in real time.
  Clock::SetScale(0.01f);
  InputFeed::SetKey(Key::Up, true);
  RunFrames(30);
  EXPECT_NEAR(player->m_screen_pos.y, 144 + 300, 0.1f);
}

TEST_F(Steering, TheDeviceThatMovesTakesOver) {
  Fly();
  InputFeed::MoveMouse(Input::MousePosition() + Vec2(20, 0));
  RunFrames();
  EXPECT_EQ(player_controller::GetUsedControllsType(), CTRL_TOUCH);
  InputFeed::MoveMouse({900, 500});
  RunFrames();
  EXPECT_TRUE(Near(player->m_screen_pos, {900, 500, 0}));
  Tap(Key::Left);
  EXPECT_TRUE(Near(player->m_screen_pos, {890, 500, 0}));

  Touch({300, 200});
  // The plane is held 72 pixels above the finger, while a mouse position is taken as it is.
  EXPECT_TRUE(Near(player->m_screen_pos, {300, 272, 0}));
  InputFeed::LiftTouch(0);
  InputFeed::MoveMouse({100, 100});
  RunSeconds(1.5f);
  EXPECT_EQ(player_controller::GetUsedControllsType(), CTRL_TOUCH) << "the mouse moved too soon after the finger";
}

TEST_F(Steering, RelativeTouchHasNoDeadTravelAtTheEdge) {
  player_controller::SetControllsType(CTRL_RELATIVE);
  gui_settings::s_relative_sensitivity = 2;
  Fly(1080, 1920);
  Touch({100, 100});
  EXPECT_TRUE(Near(player->m_screen_pos, {540, 384, 0}));
  // At sensitivity 2 the finger asks for y 384 + 2 * 1400 = 3184, and the plane stops at 1824.
  // Moving back 10 pixels must give 1804 at once, so the excess travel may not be stored up.
  Touch({110, 1500});
  EXPECT_TRUE(Near(player->m_screen_pos, {560, 1824, 0}));
  Touch({110, 1490});
  EXPECT_TRUE(Near(player->m_screen_pos, {560, 1804, 0}));
}

TEST_F(Steering, TiltHasADeadZoneAndATopSpeed) {
  player_controller::SetControllsType(CTRL_TILT);
  player_controller::SetControllsSensitivity(0.35f);
  InputFeed::SetAcceleration({0.02f, -0.5f, -0.8f});
  Fly(1080, 1920);
  // A real sensor is never quite still; one that never changes counts as no sensor.
  InputFeed::SetAcceleration({0.021f, -0.5f, -0.8f});
  RunFrames(10);
  EXPECT_TRUE(Near(player->m_screen_pos, {540, 384, 0}));
  InputFeed::SetAcceleration({-0.9f, -0.5f, 0});
  RunFrames(6);
  EXPECT_TRUE(Near(player->m_screen_pos, {540 - 160, 384, 0}, 0.1f));
}

TEST_F(Steering, ANarrowScreenSlidesTheCameraAndAHardPullTurnsThePlaneOver) {
  Fly(1080, 1920);
  Touch({1080, 1700}, 300);
  EXPECT_NEAR(Eye().Position().x, 22.5f * (2 * 1070 / 1080.f - 1), 0.05f);
  EXPECT_NEAR(DrawnAt().x, 1070, 0.2f);
  Touch({1080, 0}, 30);
  EXPECT_LT(Model().GetObject().Up().y, 0);
  RunSeconds(3);
  EXPECT_GT(Model().GetObject().Up().y, 0.99f);
}

TEST_F(Steering, AVeryWideScreenLosesItsTopCorners) {
  Fly(2100, 1000);
  Touch({0, 1000});
  EXPECT_TRUE(Near(player->m_screen_pos, {63 + 50 - 0.57735f * 50, 950, 0}, 0.01f));
}

TEST_F(Steering, TouchingAgainSoonDropsABomb) {
  Fly(1080, 1920);
  // The count runs on across the cases: the first touch drops nothing, the one after 8 seconds
  // drops a bomb, and the one after 9.5 seconds adds none.
  for (const auto [pause, bombs] : {std::pair{0.f, 0}, {8.f, 1}, {9.5f, 1}}) {
    RunSeconds(pause);
    Touch({500, 500}, 3);
    InputFeed::LiftTouch(0);
    EXPECT_EQ(Stats::GetLevelStats()->bombs_count, bombs) << pause;
  }
}

TEST_F(Steering, AScriptedSequenceDoesNotOutlastItsMission) {
  Fly();
  const Ref<Object> stunt = Spawn(R"({"name": "Stunt", "position": [5, 6, 7]})");
  player->GetObject().Send("OnDisableControls");
  player->SetAnimatedTransform(stunt);
  RunFrames();
  EXPECT_TRUE(Near(player->GetObject().Position(), {5, 6, 7}));

  // The plane is still bound to the stunt object with its controls off; the restart has to undo
  // both before the key can move it.
  player->AwakeInitPlayer();
  RunFrames();
  Tap(Key::Right);
  EXPECT_GT(DrawnAt().x, 641);
}

}  // namespace
}  // namespace vantora
