#include "engine/input/input.h"
#include "services/games_service.h"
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

TEST_F(StandInScreenTest, AScreenThatSpendsOpensOnItsLastChoiceAndTakesTheOthersOnlyOnPurpose) {
  Services::Start({});
  std::vector<int> chosen;
  const StandInPage page{.choices = {"GET IT", "LATER", "CANCEL"}, .spends = true};
  const auto show = [&] { StandInScreen::Show(page, [&](int choice) { chosen.push_back(choice); }); };
  const auto tap = [&](Key key) {
    InputFeed::SetKey(key, true);
    RunFrames();
    InputFeed::SetKey(key, false);
    RunFrames();
  };

  show();
  tap(Key::Return);
  show();
  tap(Key::Left);
  tap(Key::Left);
  tap(Key::Space);
  EXPECT_TRUE(StandInScreen::s_instance);
  RunSeconds(1.6f);
  tap(Key::Space);
  EXPECT_EQ(chosen, std::vector({2, 0}));
}

TEST(ServiceOptionsTest, ACloudIsJudgedByTheFormOfItsAddress) {
  for (const char* good : {"local", "off", "https://127.0.0.1:8443", "https://cloud.example.test:443/",
                           "https://[::1]:8443", "https://cloud.example.test"}) {
    EXPECT_EQ(ServiceOptions::CloudProblem(good), "") << good;
  }
  for (const char* bad : {"https://127.0.0.1:99999", "https://127.0.0.1:0", "https://127.0.0.1:", "https://host:84a3",
                          "https://host:1/path", "https://300.1.1.1:8443", "https://:8443", "https://a b:1",
                          "https://[::1:8443", "http://127.0.0.1:8443", "Local"}) {
    EXPECT_NE(ServiceOptions::CloudProblem(bad), "") << bad;
  }
}

// A case may end with the screen open and a key down. The next starts as the program does, with its keys its own from
// the first frame. Run twice, the second finds what the first left behind.
class StandInScreenBeforeTest : public WorldTest, public testing::WithParamInterface<int> {};

TEST_P(StandInScreenBeforeTest, TheGameHasTheKeysUntilAScreenShows) {
  Services::Start({});
  InputFeed::SetKey(Key::Right, true);
  RunFrames();
  EXPECT_TRUE(Input::Pressed(Key::Right));
  InputFeed::SetKey(Key::Right, false);
  RunFrames();
  StandInScreen::Show({"", "", {"A", "B"}}, [](int) {});
  InputFeed::SetKey(Key::Right, true);
  RunFrames();
  EXPECT_FALSE(Input::Pressed(Key::Right));
}

INSTANTIATE_TEST_SUITE_P(Twice, StandInScreenBeforeTest, testing::Range(0, 2));

// What a case did with the stand-ins is gone in the next: it finds no one signed in. Run twice, the second finds what
// the first left behind.
class StandInsAfterTest : public WorldTest, public testing::WithParamInterface<int> {};

TEST_P(StandInsAfterTest, ACaseStartsWithNoOneSignedIn) {
  Services::Start({});
  EXPECT_EQ(Services::Games().CurrentUser(), nullptr);
  EXPECT_TRUE(Services::Games().Initialise());
  EXPECT_NE(Services::Games().CurrentUser(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Twice, StandInsAfterTest, testing::Range(0, 2));

}  // namespace vantora
