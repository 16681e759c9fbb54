#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/platform/stores.h"
#include "game/online/event_manager.h"
#include "game/online/leader_board.h"
#include "game/progress/cloud_list.h"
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
    Play(m_server, device, account, session);
  }
  void Play(const CloudProcess& server, const std::string& device, const std::string& account,
            const std::function<void()>& session) {
    std::fflush(stdout);
    const pid_t game = fork();
    if (game == 0) {
      Stores::Open(m_devices.Path() + "/" + device);
      Services::Start({server.Address(), server.Certificate(), account});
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
    // A few at a time, as a client that waits for its answers. A request that waited for the store longer than a
    // moment, as on a slow disk, is answered that the store is busy, and the stranger sends it again, as the game does.
    constexpr int kAtOnce = 8;
    std::vector<std::string> errors;
    std::vector<int> again;
    int next = 0;
    int waiting = 0;
    const auto send = [&](int i) {
      const DBObject row{{"playerInfo", her}, {"score_type", "Static"}, {"event_id", fmt::format("junk{}", i)}};
      ++waiting;
      return store.Send(StoreRequest::Save(kGameScoreClass, row), [&, i](StoreAnswer answer) {
        --waiting;
        if (answer.error.find("the store is busy") != std::string::npos) {
          again.push_back(i);
        } else {
          errors.push_back(answer.error);
        }
      });
    };
    while (errors.size() < StoreLimits::kRowsPerPlayer) {
      while (waiting < kAtOnce && (!again.empty() || next < StoreLimits::kRowsPerPlayer)) {
        int i = next;
        if (again.empty()) {
          ++next;
        } else {
          i = again.back();
          again.pop_back();
        }
        ASSERT_TRUE(send(i));
      }
      const std::size_t answered = errors.size() + again.size();
      RunFramesUntil([&] { return errors.size() + again.size() != answered; }, "the stranger's rows");
    }
    // Her own rows count too, so the last few are refused.
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("a player may keep at most 1000 rows")));
  }

  /// What a stranger may do too: fill the store to the brim with rows of no use, from a process of its own.
  static void FillTheStore(const CloudProcess& server) {
    std::fflush(stdout);
    const pid_t stranger = fork();
    if (stranger == 0) {
      RemoteStore store(server.Address(), server.Certificate());
      int row = 0;
      // Rows a tenth as long each time the store has no room for one more, down to one shorter than any of the game's.
      for (std::size_t length = 60000; length >= 6; length /= 10) {
        for (bool saved = true; saved;) {
          const DBObject columns{{"player_id", fmt::format("filler{}", ++row)}, {kFiller, std::string(length, 'x')}};
          std::optional<StoreAnswer> answer;
          EXPECT_TRUE(store.Send(StoreRequest::Save(kPlayerInfoClass, columns), [&](StoreAnswer a) { answer = a; }));
          RunUntil([&] { return answer.has_value(); });
          saved = answer->Succeeded();
          if (saved) continue;
          EXPECT_THAT(answer->error, testing::HasSubstr("the store is full")) << length;
          // The client holds saves back for a moment after a first refusal.
          usleep(static_cast<useconds_t>(WebBackOff::kFirstPause * 1e6));
        }
      }
      std::fflush(stdout);
      _exit(HasFailure());
    }
    int status = 0;
    waitpid(stranger, &status, 0);
    EXPECT_EQ(status, 0) << "stranger";
  }

  /// Deletes the stranger's rows, as whoever runs the store would.
  static void EmptyTheStore() {
    std::optional<StoreAnswer> found;
    for (; !found || !found->Succeeded(); usleep(100'000)) {
      found.reset();
      ASSERT_TRUE(Services::Store().Send(StoreRequest::Find(Query(kPlayerInfoClass).Select({kFiller})),
                                         [&](StoreAnswer answer) { found = answer; }));
      RunUntil([&] { return found.has_value(); });
    }
    for (const DBObject& row : found->rows) {
      if (!row.Has(kFiller)) continue;
      for (std::optional<bool> deleted; !deleted || !*deleted; usleep(100'000)) {
        deleted.reset();
        ASSERT_TRUE(Services::Store().Send(StoreRequest::Delete(kPlayerInfoClass, row.Text(kObjectId)),
                                           [&](StoreAnswer answer) { deleted = answer.Succeeded(); }));
        RunUntil([&] { return deleted.has_value(); });
      }
    }
  }

  static void RunUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < give_up) {
      Frame::Run(kFrameTime);
      usleep(500);
    }
    ASSERT_TRUE(done()) << "no answer in 30 s";
  }

  static constexpr char kFiller[] = "filler";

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

// A store that is full refuses every save and still answers every read. A new player's profile then cannot go up, and
// each try reads the row of her photo first; before, each read's success ended the pause that the refused save had
// begun, and the menu sent some 50 requests in these 30 s, against some 25 now. Her progress goes up once the store has
// room again, in the same session.
TEST_F(TwoDevicesTest, AFullStoreHoldsBackSavesWhateverReadsAnswer) {
  static constexpr std::chrono::seconds kMenuTime{30};
  const CloudProcess server({.arguments = {"--store-megabytes", "1"}});
  FillTheStore(server);
  Play(server, "desk", "Ann", [this] {
    const int sent = Sent();
    Win("first", 10);
    // In real time, as the client's pauses are.
    for (const auto end = std::chrono::steady_clock::now() + kMenuTime; std::chrono::steady_clock::now() < end;) {
      Settle(kFrameTime);
      usleep(static_cast<useconds_t>(kFrameTime * 1e6));
    }
    EXPECT_LT(Sent() - sent, 35);
    // Her coins have not gone up. Asked of the item itself: in any frame a refused save may be on its way back, and
    // while it is, the list counts nothing as left to send.
    EXPECT_FALSE(CloudPrefsWrapper::Current->Items.at("player_coins").Uploaded);

    EmptyTheStore();
    const ScoreItem& first = *ScorePrefs::Current->Items.at("first");
    const auto all_up = [&] {
      return !CloudPrefsWrapper::LocalDataChanged() && !CloudPrefsWrapper::Current->Uploading && first.Uploaded;
    };
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!all_up() && std::chrono::steady_clock::now() < give_up) Settle(0.1f);
    EXPECT_TRUE(all_up());
  });
  Play(server, "sofa", "Ann", [this] {
    // The deletes that made room came from this address too, and fast enough to use up the new connections that the
    // server lets it open for a few seconds: a second device behind the same address waits that long for its reads.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto all_read = [] {
      return CloudPrefsWrapper::GetInt("player_coins") == 100 && ScorePrefs::GetInt("first") == 10;
    };
    while (!all_read() && std::chrono::steady_clock::now() < give_up) {
      Settle(0.1f);
      usleep(100'000);
    }
    EXPECT_EQ(CloudPrefsWrapper::GetInt("player_coins"), 100);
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
  // Of the item, as in the full store's case, in case a try is on its way back just now.
  EXPECT_FALSE(CloudPrefsWrapper::Current->Items.at("player_coins").Uploaded);
}

}  // namespace

}  // namespace vantora
