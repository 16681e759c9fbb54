#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/stores.h"
#include "game/online/event_manager.h"
#include "game/online/leader_board.h"
#include "online_test.h"
#include "services/cloud_process.h"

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

}  // namespace

}  // namespace vantora
