/*
 * Feeds raw keys, sticks, touches, joystick names and tilt through InputFeed and checks what the
 * game's input layer makes of them. A test sets the raw state, advances time, mostly with `Step`,
 * and then reads the static results of InputMy and PlatformUtils. Raw state stays as fed until it
 * is changed, so a key or finger is held over the following steps.
 */
#include "engine/input/input.h"

#include "engine/platform/device.h"
#include "engine/render/screen.h"
#include "game/core/globals.h"
#include "game/core/input_my.h"
#include "game/core/platform_utils.h"
#include "game/core/screen_orientation_handler.h"
#include "game/online/global_ex.h"
#include "support/source_tree.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class InputTest : public WorldTest {
 protected:
  InputTest() {
    // The bindings are the shipped ones, so a changed settings file can fail these tests.
    WriteContent("settings/input.json", Resources::ReadFile(SourceTree() + "/content/settings/input.json"));
  }

  // Running a frame comes first, so that the updates see what was fed for that frame. Feeding
  // without a `Step` changes none of the results read here.
  void Step() {
    RunFrames();
    InputMy::UpdateState();
    PlatformUtils::UpdateTouches();
    PlatformUtils::UpdateMovingTouch();
  }
  // Adds up the frames that report a press, so a result of 1 over two seconds also proves that
  // holding the key does not repeat it.
  int CountLongPresses(float seconds) {
    int count = 0;
    for (float time = 0; time < seconds; time += kFrameTime) {
      Step();
      count += InputMy::GetSelectWeaponKeyDown();
    }
    return count;
  }
};

TEST_F(InputTest, ADirectionCountsOnceAndOnlyOneAFrame) {
  InputFeed::SetKey(Key::Up, true);
  InputFeed::SetAnalog(Analog::DPadX, -1);
  Step();
  EXPECT_TRUE(InputMy::s_keys_or_gamepad);
  EXPECT_EQ(InputMy::GetAnyHorizontalAxisButton(), -1);
  EXPECT_TRUE(InputMy::GetUpKey());
  EXPECT_FALSE(InputMy::GetLeftKey());
  // Nothing new is pressed here: the press has been used up, while the axis still reads 1 because
  // Up is held.
  Step();
  EXPECT_FALSE(InputMy::GetUpKey());
  EXPECT_EQ(InputMy::GetVerticalAxisRaw(), 1);

  InputFeed::SetKey(Key::Up, false);
  InputFeed::SetAnalog(Analog::DPadY, -1);
  Step();
  EXPECT_TRUE(InputMy::GetDownKey());
}

TEST_F(InputTest, OnlyALongPressSelectsAWeaponAndOnlyOnce) {
  InputFeed::SetKey(Key::PadRightShoulder, true);
  EXPECT_EQ(CountLongPresses(0.4f), 0);
  InputFeed::SetKey(Key::PadRightShoulder, false);
  // The shoulder button was held for 0.4 seconds and let go; time running on after the release
  // must not complete the press.
  EXPECT_EQ(CountLongPresses(0.4f), 0);
  InputFeed::SetKey(Key::Space, true);
  EXPECT_EQ(CountLongPresses(2), 1);
  EXPECT_TRUE(InputMy::GetSelectWeaponKey());
}

TEST_F(InputTest, NoticesControllersComingAndGoing) {
  const auto type_with = [this](std::vector<std::string> names) {
    InputFeed::SetJoystickNames(std::move(names));
    RunSeconds(1.1f);
    InputMy::UpdateState();
    return InputMy::s_controller_type;
  };
  // The pad is found in the second slot; the entry before it counts as no controller, as the next
  // line shows.
  EXPECT_EQ(type_with({"uinput-fpc", "DualShock 4"}), ControllerType::CT_PS3);
  EXPECT_EQ(type_with({"uinput-fpc"}), ControllerType::CT_NONE);
  EXPECT_EQ(type_with({"Some Pad"}), ControllerType::CT_XBOX360);
  InputMy::s_controller_type = ControllerType::CT_ANDROID_TV;
  EXPECT_EQ(type_with({}), ControllerType::CT_ANDROID_TV);
}

TEST_F(InputTest, ATelevisionIsDrivenByItsRemoteFromTheStart) {
  Device::SetProfile(DeviceProfile::phone);
  InputFeed::SetJoystickNames({"uinput-fpc"});
  globals::DetectDevices();
  EXPECT_FALSE(GlobalEx::s_android_tv);
  EXPECT_FALSE(InputMy::s_keys_or_gamepad);
  EXPECT_EQ(InputMy::s_controller_type, ControllerType::CT_NONE);

  Device::SetProfile(DeviceProfile::tv);
  globals::DetectDevices();
  EXPECT_TRUE(GlobalEx::s_android_tv);
  EXPECT_TRUE(InputMy::s_keys_or_gamepad);
  EXPECT_TRUE(InputMy::s_controller_confirmed);
  EXPECT_EQ(InputMy::s_controller_type, ControllerType::CT_ANDROID_TV);
  EXPECT_EQ(InputMy::GetControllsName(eControllsType::CTRL_KEYBOARD_OR_JOYSTICK), "Android_TV");
}

TEST_F(InputTest, AFingerOnAWeaponButtonSteersOnlyAfterSlidingOff) {
  InputFeed::SetTouch(3, {100, 100});
  PlatformUtils::s_locked_finger_id = 3;
  Step();
  EXPECT_TRUE(PlatformUtils::GetTouchLocked());
  // 40 units from the start is still too near to steer; at 60 the finger is free, and its start
  // becomes (160, 100), not (100, 100).
  InputFeed::SetTouch(3, {140, 100});
  Step();
  EXPECT_EQ(PlatformUtils::GetTouchFingerId(), PlatformUtils::kNoFinger);
  InputFeed::SetTouch(3, {160, 100});
  Step();
  EXPECT_TRUE(PlatformUtils::GetTouchBeganFromWeaponButton());
  EXPECT_EQ(PlatformUtils::GetTouchFingerId(), 3);
  EXPECT_EQ(PlatformUtils::GetBeganTouchPos(), Vec2(160, 100));
}

TEST_F(InputTest, ASecondFingerTapsAndLaterTakesOver) {
  InputFeed::SetTouch(0, {10, 10});
  Step();
  EXPECT_FALSE(PlatformUtils::GetTouchSecondTap());
  InputFeed::SetTouch(1, {300, 300});
  Step();
  EXPECT_TRUE(PlatformUtils::GetTouchSecondTap());
  EXPECT_EQ(PlatformUtils::GetMovingTouchPos(), Vec2(10, 10));
  InputFeed::LiftTouch(0);
  Step();
  EXPECT_FALSE(PlatformUtils::GetTouchSecondTap());
  // For one step no finger steers; the remaining one takes over in the next, from its own
  // position.
  EXPECT_EQ(PlatformUtils::GetTouchFingerId(), PlatformUtils::kNoFinger);
  Step();
  EXPECT_EQ(PlatformUtils::GetMovingTouchPos(), Vec2(300, 300));
}

TEST_F(InputTest, TheScreenFollowsADeviceTurnedOverButNotOneTurnedSideways) {
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Object::Create("Handler")->Add<ScreenOrientationHandler>();
  InputFeed::SetAcceleration({0, -1, 0});
  RunFrames(60);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
  InputFeed::SetAcceleration({1, 0, 0});
  RunFrames(45);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeRight);
}

}  // namespace
}  // namespace vantora
