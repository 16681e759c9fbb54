#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/stores.h"
#include "game/online/event_manager.h"
#include "game/online/leader_board.h"
#include "online_test.h"
#include "services/cloud_host.h"
#include "services/cloud_process.h"
#include "services/remote_store.h"

namespace vantora {
namespace {

class TwoDevicesTest : public OnlineTest {
 protected:
  /// One run of the game, in a process of its own, from the settled menu on.
  void Play(const std::string& device, const std::string& account, const std::function<void()>& session) {
    std::fflush(stdout);
    const pid_t game = fork();
    if (game == 0) {
      Stores::Open(m_devices.Path() + "/" + device);
      Services::Start({m_server.Address(), m_server.Certificate(), account});
      OpenMenu();
      Settle();
      EXPECT_NO_THROW(session());
      Settle();
      EXPECT_THAT(TakeErrors(), testing::IsEmpty());
      std::fflush(stdout);
      _exit(HasFailure());
    }
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_EQ(status, 0) << device;
  }

  static void Win(const char* mission, int score) {
    ScorePrefs::SetInt(mission, ScoreTypes::Static, score);
    CloudPrefsWrapper::SetInt("player_coins", CloudPrefsWrapper::GetInt("player_coins") + 100);
  }

  /// What a stranger may do without logging in: fill the one player's share of score rows with rows that name her. In
  /// a process of its own, as each device is, for the web's thread would not survive into a device's.
  void FillScoresOfTheOnlyPlayer() {
    std::fflush(stdout);
    const pid_t stranger = fork();
    if (stranger == 0) {
      EXPECT_NO_THROW(SaveScoresOfTheOnlyPlayer());
      std::fflush(stdout);
      _exit(HasFailure());
    }
    int status = 0;
    waitpid(stranger, &status, 0);
    EXPECT_EQ(status, 0) << "stranger";
  }

  void SaveScoresOfTheOnlyPlayer() {
    RemoteStore store(m_server.Address(), m_server.Certificate());
    std::optional<StoreAnswer> players;
    ASSERT_TRUE(store.Send(StoreRequest::Find(Query(kPlayerInfoClass)), [&](StoreAnswer answer) { players = answer; }));
    RunFramesUntil([&] { return players.has_value(); }, "the players");
    ASSERT_EQ(players->rows.size(), 1u);
    const RowReference her{kPlayerInfoClass, players->rows[0].Text(kObjectId)};
    std::vector<std::string> errors;
    for (int i = 0; i < StoreLimits::kRowsPerPlayer; ++i) {
      const DBObject row{{"playerInfo", her}, {"score_type", "Static"}, {"event_id", fmt::format("junk{}", i)}};
      ASSERT_TRUE(store.Send(StoreRequest::Save(kGameScoreClass, row),
                             [&](StoreAnswer answer) { errors.push_back(answer.error); }));
    }
    RunFramesUntil([&] { return errors.size() == StoreLimits::kRowsPerPlayer; }, "the stranger's rows");
    // Her own rows count too, so the last few are refused.
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("a player may keep at most 1000 rows")));
  }

  /// Requests that went out to the store.
  static int Sent() { return Services::s_store.requests - Services::s_store.held_back; }

  TemporaryFolder m_devices;
  CloudProcess m_server;
};

TEST_F(TwoDevicesTest, OneAccountEndsWithTheSameProgressOnBoth) {
  Play("desk", "Ann", [] { Win("first", 10); });
  Play("sofa", "Ann", [] { Win("second", 20); });
  Play("desk", "Ann", [] { Win("first", 30); });
  for (const char* device : {"sofa", "desk"}) {
    Play(device, "Ann", [] {
      EXPECT_EQ(CloudPrefsWrapper::GetInt("player_coins"), 300);
      EXPECT_EQ(ScorePrefs::GetInt("first") + ScorePrefs::GetInt("second"), 50);
    });
  }
}

TEST_F(TwoDevicesTest, TwoAccountsMeetOnALeaderboard) {
  Play("desk", "Ann", [] { Win("first", 10); });
  Play("sofa", "Bob", [] { Win("first", 20); });
  Play("desk", "Ann", [this] {
    EventManager::Instance()->LoadLeaderboard("first", LeaderboardTypes::Global);
    Settle();
    std::string names;
    for (const auto& line : EventManager::Instance()->GetLeaderboard("first", LeaderboardTypes::Global))
      names += line->Name;
    EXPECT_EQ(names, "BobAnn");
    EXPECT_EQ(CloudPrefsWrapper::GetInt("player_coins"), 100);
  });
}

// A stranger fills her share of score rows. Her new scores then stay on her device, the price of a store without a
// login; but the rest of her progress still goes up, the refused saves are not made again at frame rate, and she is
// told why once. Before, her device sent some 450 saves in that minute.
TEST_F(TwoDevicesTest, AStrangerWhoFillsAPlayersShareOfScoresMakesNoStorm) {
  Play("desk", "Ann", [] { Win("first", 10); });
  FillScoresOfTheOnlyPlayer();
  Play("desk", "Ann", [this] {
    const auto warnings = std::make_shared<std::vector<std::string>>();
    SetLogSink([warnings](LogLevel level, std::string_view text) {
      if (level == LogLevel::kError) ADD_FAILURE() << "logged: " << text;
      if (level == LogLevel::kWarning) warnings->emplace_back(text);
    });
    const int sent = Sent();
    Win("second", 20);
    Settle(60);
    EXPECT_LT(Sent() - sent, 25);
    EXPECT_THAT(*warnings, testing::ElementsAre(
                               "Online request failed: a player may keep at most 1000 rows of GameScore_Android"));
    EXPECT_FALSE(ScorePrefs::Current->Items.at("second")->Uploaded);
  });
  Play("sofa", "Ann", [] {
    EXPECT_EQ(CloudPrefsWrapper::GetInt("player_coins"), 200);
    EXPECT_EQ(ScorePrefs::GetInt("first"), 10);
  });
}

/// A server of another game, which refuses every request of this one.
class RefusingServerTest : public OnlineTest {
 protected:
  static CloudOptions OfAnotherGame(const TemporaryFolder& content) {
    content.Write("settings/services.json", R"({"application_id": "another"})");
    return {.arguments = {"--content", content.Path()}};
  }

  TemporaryFolder m_content;
  CloudProcess m_server{OfAnotherGame(m_content)};
};

TEST_F(RefusingServerTest, EveryRequestStillGetsItsAnswerButFewAreSent) {
  Services::Start({m_server.Address(), m_server.Certificate(), "Ann"});
  CloudPrefsWrapper::SetInt("player_coins", 100);
  ScorePrefs::SetInt("first", ScoreTypes::Static, 10);
  OpenMenu();
  Settle(120);
  const int sent = Services::s_store.requests - Services::s_store.held_back;
  EXPECT_LT(sent, 100);
  EXPECT_GT(Services::s_store.held_back, 10 * sent) << "the game keeps its own rules for asking again";
  EXPECT_TRUE(CloudPrefsWrapper::LocalDataChanged());
}

}  // namespace

}  // namespace vantora
