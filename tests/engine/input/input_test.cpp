#include "engine/input/input.h"

#include <fmt/format.h>

#include "engine/world/clock.h"
#include "engine/world/frame.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class InputTest : public WorldTest {
 protected:
  InputTest() {
    WriteContent("settings/input.json", R"({
      "axes": [{"name": "Steer", "negative": ["Left", "A"], "positive": ["Right"]},
               {"name": "Stick", "analog": "LeftStickY", "dead_zone": 0.2, "scale": -1}],
      "buttons": [{"name": "Bomb", "keys": ["Space"]}]})");
  }
};

TEST_F(InputTest, TapsBetweenTwoFramesAreEachSeenDownAndUp) {
  for (const bool down : {true, false, true, false}) InputFeed::SetKey(Key::Space, down);
  for (const bool down : {true, false, true, false}) {
    RunFrames();
    EXPECT_EQ(Input::ButtonHeld("Bomb"), down);
    EXPECT_EQ(Input::ButtonPressed("Bomb"), down);
    EXPECT_EQ(Input::Released(Key::Space), !down);
  }
  RunFrames();
  EXPECT_FALSE(Input::Released(Key::Space));
}

TEST_F(InputTest, AxesFollowKeysAndSticks) {
  InputFeed::SetKey(Key::A, true);
  InputFeed::SetAnalog(Analog::LeftStickY, 0.6f);
  RunFrames();
  EXPECT_EQ(Input::Axis("Steer"), -1);
  EXPECT_FLOAT_EQ(Input::Axis("Stick"), -0.5f);
  EXPECT_EQ(Input::Axis("Unknown"), 0);

  Input::SetTyping(true);
  InputFeed::SetAnalog(Analog::LeftStickY, 0.15f);
  RunFrames();
  EXPECT_EQ(Input::Axis("Steer"), 0);
  EXPECT_EQ(Input::Axis("Stick"), 0);
}

TEST_F(InputTest, ResettingSwallowsOnlyThisFrame) {
  InputFeed::SetKey(Key::Right, true);
  RunFrames();
  Input::ResetAxes();
  EXPECT_FALSE(Input::Pressed(Key::Right));
  EXPECT_EQ(Input::Axis("Steer"), 0);
  RunFrames();
  EXPECT_FALSE(Input::Pressed(Key::Right));
  EXPECT_EQ(Input::Axis("Steer"), 1);
}

TEST_F(InputTest, AFingerGoesThroughItsPhasesHoweverQuickItIs) {
  InputFeed::SetTouch(3, {10, 10});
  InputFeed::SetTouch(3, {15, 30});
  InputFeed::LiftTouch(3);
  InputFeed::SetTouch(3, {50, 50});
  const std::pair<TouchPhase, Vec2> expected[] = {{TouchPhase::kBegan, {10, 10}},
                                                  {TouchPhase::kEnded, {15, 30}},
                                                  {TouchPhase::kBegan, {50, 50}},
                                                  {TouchPhase::kStationary, {50, 50}}};
  for (const auto& [phase, position] : expected) {
    RunFrames();
    ASSERT_EQ(Input::Touches().size(), 1u);
    EXPECT_EQ(Input::Touches()[0].phase, phase);
    EXPECT_EQ(Input::Touches()[0].position, position);
  }
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverything) {
  InputFeed::SetKey(Key::Left, true);
  InputFeed::SetTouch(0, {1, 1});
  RunFrames();
  InputFeed::ReleaseAll();
  RunFrames();
  EXPECT_TRUE(Input::Released(Key::Left));
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::kCancelled);
  RunFrames();
  EXPECT_TRUE(Input::Touches().empty());
}

using Way = std::pair<const char*, std::function<void(bool down, FedAt at)>>;

const Way kWays[] = {{"key", [](bool down, FedAt at) { InputFeed::SetKey(Key::Space, down, at); }},
                     {"pad", [](bool down, FedAt at) { InputFeed::SetKey(Key::PadA, down, at); }},
                     {"mouse", [](bool down, FedAt at) { InputFeed::SetKey(Key::MouseLeft, down, at); }},
                     {"finger", [](bool down, FedAt at) {
                        down ? InputFeed::SetTouch(1, {5, 5}, at) : InputFeed::LiftTouch(1, at);
                      }}};

TEST_F(InputTest, OnlyAPressAfterARestSinceSomethingAppearedIsDeliberate) {
  for (const auto& [way, set] : kWays) {
    const auto tap = [&] {
      set(true, {});
      RunFrames(2);
      set(false, {});
      RunFrames();
    };
    RunFrames();
    const float shown_at = Clock::RealTime();
    // Six a second, for three seconds: a player still bombing as the page came up.
    for (int i = 0; i < 18; ++i) {
      tap();
      EXPECT_FALSE(Input::IsDeliberate(shown_at)) << way << " " << i;
      RunFrames(7);
    }
    // Steering is no press: it does not cut the pause short.
    RunSeconds(0.8f);
    const float shown_in_the_pause = Clock::RealTime();
    InputFeed::SetKey(Key::Left, true);
    RunSeconds(0.2f);
    InputFeed::SetKey(Key::Left, false);
    RunSeconds(0.8f);
    tap();
    EXPECT_TRUE(Input::IsDeliberate(shown_at)) << way;
    EXPECT_FALSE(Input::IsDeliberate(shown_in_the_pause)) << way;

    // Down before it appeared, however long it is held after.
    RunSeconds(2);
    set(true, {});
    RunFrames();
    const float shown_under_it = Clock::RealTime();
    RunSeconds(2);
    set(false, {});
    RunFrames();
    EXPECT_FALSE(Input::IsDeliberate(shown_under_it)) << way;
  }
}

// The game stood still, stopped or starved, while a player went on pressing: his presses all come in the next frame,
// and the frames after it take them one by one. Timed by the frames, the stall was a rest. Whether the window knows
// when each came (`exact`) or only that it came within the stall, the stream stays a stream, and no press is
// deliberate until he pauses.
TEST_F(InputTest, AStreamOfPressesStaysOneThroughAStall) {
  for (const auto& [way, set] : kWays) {
    for (const bool exact : {true, false}) {
      RunFrames();
      const float shown_at = Clock::RealTime();
      constexpr float kStall = 2.5f;
      constexpr float kEvery = 0.4f;
      constexpr float kDown = 0.1f;
      // The presses before the stall, and those made in it, stamped as the window would.
      for (int i = 0; i < 3; ++i) {
        set(true, {});
        RunSeconds(kDown);
        set(false, {});
        RunSeconds(kEvery - kDown);
      }
      const float stalled_from = Clock::RealTime();
      for (float at = kEvery; at < kStall; at += kEvery) {
        for (const auto& [down, offset] : {std::pair(true, 0.f), std::pair(false, kDown)}) {
          set(down, exact ? FedAt::Exactly(stalled_from + at + offset) : FedAt{stalled_from, stalled_from + kStall});
        }
      }
      Frame::Run(kStall);
      for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(Input::IsDeliberate(shown_at)) << way << " " << exact << " " << frame;
        RunFrames();
      }
      // And it goes on after.
      set(true, {});
      RunSeconds(kDown);
      set(false, {});
      RunFrames();
      EXPECT_FALSE(Input::IsDeliberate(shown_at)) << way << " " << exact;
      EXPECT_FALSE(Input::WouldBeDeliberate(shown_at)) << way << " " << exact;

      RunSeconds(Input::kDeliberateRest + 0.1f);
      EXPECT_TRUE(Input::WouldBeDeliberate(shown_at)) << way << " " << exact;
      set(true, {});
      RunFrames();
      EXPECT_TRUE(Input::IsDeliberate(shown_at)) << way << " " << exact;
      EXPECT_FALSE(Input::WouldBeDeliberate(shown_at)) << way << " " << exact;
      set(false, {});
      RunSeconds(Input::kDeliberateRest);
    }
  }
}

// A player who turns to another window and comes back with a key still held, or long after letting it go, makes no
// press on purpose with it: the time away is no rest, for the keys could not be seen, and the key that the window
// finds down as the focus returns was held from before. A rest after the return counts; so does one after a press
// that the window sees without the focus, as a tap on a window that got none back.
TEST_F(InputTest, NoRestSpansTheTimeTheFocusWasAway) {
  RunFrames();
  const float shown_at = Clock::RealTime();
  for (const bool held_through : {true, false}) {
    InputFeed::SetKey(Key::Return, true);
    RunFrames();
    InputFeed::LoseFocus();
    if (!held_through) InputFeed::SetKey(Key::Return, false);
    RunSeconds(4);
    EXPECT_TRUE(Input::IsUnseen());
    EXPECT_FALSE(Input::WouldBeDeliberate(shown_at)) << held_through;
    InputFeed::RegainFocus();
    if (held_through) InputFeed::SetKey(Key::Return, true);
    RunFrames();
    EXPECT_FALSE(Input::IsUnseen());
    EXPECT_FALSE(Input::IsDeliberate(shown_at)) << held_through;
    InputFeed::SetKey(Key::Return, false);
    RunFrames();
    // The key that the window repeats, as it would have for a press.
    InputFeed::SetKey(Key::Return, true);
    RunFrames();
    EXPECT_FALSE(Input::IsDeliberate(shown_at)) << held_through;
    InputFeed::SetKey(Key::Return, false);
    RunSeconds(Input::kDeliberateRest + 0.1f);
    InputFeed::SetKey(Key::Return, true);
    RunFrames();
    EXPECT_TRUE(Input::IsDeliberate(shown_at)) << held_through;
    InputFeed::SetKey(Key::Return, false);
    RunFrames();
  }

  InputFeed::LoseFocus();
  RunSeconds(4);
  InputFeed::SetTouch(1, {5, 5});
  RunFrames();
  EXPECT_FALSE(Input::IsUnseen());
  EXPECT_FALSE(Input::IsDeliberate(shown_at));
  InputFeed::LiftTouch(1);
  RunSeconds(Input::kDeliberateRest + 0.1f);
  EXPECT_TRUE(Input::WouldBeDeliberate(shown_at));
  EXPECT_FALSE(Input::WouldBeDeliberate(shown_at, Input::kDeliberateRest + 1));
}

// Which keys steer is read from each program's bindings: two cases in one process that bind different keys to an
// axis each find their own held key no press. Run twice, the second finds what the first left behind.
class SteeringKeysTest : public WorldTest, public testing::WithParamInterface<Key> {};

TEST_P(SteeringKeysTest, AHeldSteeringKeyOfTheseBindingsIsNoPress) {
  const char* const name = GetParam() == Key::Up ? "Up" : "Down";
  WriteContent("settings/input.json", fmt::format(R"({{"axes": [{{"name": "Climb", "positive": ["{}"]}}]}})", name));
  RunFrames();
  const float shown_at = Clock::RealTime();
  InputFeed::SetKey(GetParam(), true);
  RunSeconds(Input::kDeliberateRest + 0.1f);
  EXPECT_EQ(Input::Axis("Climb"), 1);
  EXPECT_TRUE(Input::WouldBeDeliberate(shown_at)) << name;
}

INSTANTIATE_TEST_SUITE_P(EachBinding, SteeringKeysTest, testing::Values(Key::Up, Key::Down));

}  // namespace
}  // namespace vantora
