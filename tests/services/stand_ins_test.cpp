#include "engine/input/input.h"
#include "services/services.h"
#include "services/stand_in_screen.h"
#include "support/world_test.h"

namespace vantora {

using StandInScreenTest = WorldTest;

TEST_F(StandInScreenTest, ItTakesTheKeysFromTheGameUntilTheLastIsUp) {
  Services::Start({});
  std::vector<int> chosen;
  const auto show = [&] {
    StandInScreen::Show({"", "", {"A", "B", "C"}}, [&](int choice) { chosen.push_back(choice); });
  };
  const auto game_sees_tap = [&](Key key) {
    bool seen = false;
    for (const bool down : {true, false}) {
      InputFeed::SetKey(key, down);
      RunFrames();
      seen |= Input::Pressed(key) || Input::Released(key);
    }
    return seen;
  };

  show();
  EXPECT_FALSE(game_sees_tap(Key::Right));
  EXPECT_FALSE(game_sees_tap(Key::PadA));
  show();
  show();
  EXPECT_FALSE(game_sees_tap(Key::Escape));
  EXPECT_TRUE(game_sees_tap(Key::Return));
  EXPECT_EQ(chosen, std::vector({1, 2, 2}));
}

}  // namespace vantora
