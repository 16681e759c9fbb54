#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/stores.h"
#include "services/row_database.h"
#include "services/services.h"
#include "support/as_player.h"
#include "support/world_test.h"

namespace vantora {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// How a stray file, a run as root or a full disk leaves one of the two store files of a data folder, and how the
/// player mends it, if they must.
struct FileCase {
  const char* name;
  std::function<void(const std::string& file, const SmallDisk& disk)> leave;
  /// What the player is told at each start until it is mended; empty if the game starts.
  const char* refusal = "";
  /// Does what the player was `told`.
  std::function<void(const SmallDisk& disk, const std::string& told)> mend = {};
  /// All that the file held goes on, rather than the last good copy or an empty store.
  bool kept = false;
  bool needs_small_disk = false;
  /// Renamed by the first start that can read it.
  bool set_aside = true;
};

void LeaveToRoot(const std::string& file, mode_t mode) {
  if (!fs::exists(file)) std::ofstream{file};
  ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(file.c_str(), mode), 0);
}

void ChangeByte(const std::string& file, std::size_t at, char value) {
  std::string bytes = Resources::ReadFile(file);
  bytes.at(at) = value;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Gives the player the files that the refusal `told` them to take back, and those alone.
void TakeBackAsTold(const SmallDisk&, const std::string& told) {
  const std::size_t command = told.find("(chown ");
  ASSERT_NE(command, std::string::npos) << told;
  const std::string files = told.substr(command, told.find(')', command) - command);
  std::vector<std::string_view> words = Split(files, ' ');
  ASSERT_GE(words.size(), 3u) << told;
  for (std::size_t at = 2; at < words.size(); ++at) GiveToPlayer(std::string(words[at]));
}

/// The good copy beside the plain stores, which a run as root leaves to root too.
std::string GoodCopyBeside(const std::string& file) {
  return file.ends_with("/stores.db") ? file.substr(0, file.size() - 3) + ".good.db" : "";
}

const FileCase kFileCases[] = {
    {"left to root, unreadable",
     [](const std::string& file, const SmallDisk&) {
       LeaveToRoot(file, 0600);
       if (const std::string good = GoodCopyBeside(file); !good.empty()) LeaveToRoot(good, 0600);
     },
     "to root and may not be read by you", TakeBackAsTold, true, false, false},
    {"journal left to root, unreadable",
     [](const std::string& file, const SmallDisk&) { LeaveToRoot(file + "-wal", 0600); },
     "belongs to root and may not be read by you", TakeBackAsTold, true, false, false},
    // With room for part of the copy, which then falls short.
    {"left to root on a full disk, so that it must be copied",
     [](const std::string& file, const SmallDisk& disk) {
       LeaveToRoot(file, 0644);
       disk.Fill(fs::file_size(file) / 2);
     },
     "is full (No space left on device). Make room on it",
     [](const SmallDisk& disk, const std::string&) { disk.MakeRoom(); }, true, true},
    {"a folder",
     [](const std::string& file, const SmallDisk&) {
       fs::remove(file);
       fs::create_directories(file + "/inside");
     }},
    {"a pipe",
     [](const std::string& file, const SmallDisk&) {
       fs::remove(file);
       ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
     }},
    {"a link to a device",
     [](const std::string& file, const SmallDisk&) {
       fs::remove(file);
       fs::create_symlink("/dev/zero", file);
     }},
    // Versions that this SQLite does not know, though the rows are whole.
    {"header byte 18", [](const std::string& file, const SmallDisk&) { ChangeByte(file, 18, 88); }, "", {}, true},
    {"header byte 47", [](const std::string& file, const SmallDisk&) { ChangeByte(file, 47, 5); }, "", {}, true},
    {"zero length", [](const std::string& file, const SmallDisk&) { fs::resize_file(file, 0); }},
};

class StoreFilesTest : public WorldTest {
 protected:
  StoreFilesTest() {
    WriteContent("settings/services.json", R"({"application_id": "vantora"})");
    fs::permissions(Resources::Root(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::kWarning) m_warnings.emplace_back(text);
    });
  }
  ~StoreFilesTest() override {
    Services::Stop();
    Stores::Close();
  }

  int WarningsOf(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(m_warnings, [&](const std::string& line) { return Contains(line, text); }));
  }

  static void Start(const std::string& folder) {
    Stores::Open(folder);
    Services::Start({});
  }
  static void Stop() {
    Services::Stop();
    Stores::Close();
  }

  static bool Save(const std::string& name) {
    std::optional<StoreAnswer> answer;
    EXPECT_TRUE(Services::Store().Send(StoreRequest::Save(kPlayerInfoClass, {{"player_name", name}}),
                                       [&](StoreAnswer given) { answer = given; }));
    while (!answer) Frame::Run(1.f / 60);
    return answer->Succeeded();
  }

  /// Plays a game whose last progress is newer than its good copy, and returns the local store's name.
  std::string PlayAGame(const std::string& folder) {
    Start(folder);
    Stores::Plain().SetString("progress", "good");
    Stores::KeepGoodCopy();
    RunFrames();
    Stores::Plain().SetString("progress", "latest");
    RunFrames();
    EXPECT_TRUE(Save("Ann"));
    const std::string store = Services::StoreName();
    Stop();
    GiveToPlayer(folder);
    return store;
  }

  std::vector<std::string> m_warnings;
};

// Each is a data folder as a stray file, a run as root or a full disk leaves it, played by an ordinary player. Once the
// player has mended what only they can, every start finds all the progress there is, and says only what it did.
TEST_F(StoreFilesTest, EachWayOfLeavingAStoreFileKeepsTheProgress) {
  if (!RunsAsRoot()) GTEST_SKIP() << "needs root, to leave files that the player may not touch";
  for (const char* target : {"stores.db", "cloud.db"}) {
    for (const FileCase& file_case : kFileCases) {
      SCOPED_TRACE(fmt::format("{}: {}", target, file_case.name));
      const SmallDisk disk(file_case.needs_small_disk ? 1 << 20 : 0);
      if (file_case.needs_small_disk && !disk.Mounted()) continue;
      const std::string folder = disk.Path();
      const std::string store = PlayAGame(folder);
      const std::string file = folder + "/" + target;
      file_case.leave(file, disk);

      const bool refused = *file_case.refusal != '\0';
      if (refused) {
        // What the player was told, as the player's process cannot hand it back otherwise.
        const TemporaryFolder told;
        GiveToPlayer(told.Path());
        PlayAsPlayer([&] {
          for (int start = 0; start < 2; ++start) {
            std::string refusal;
            try {
              Start(folder);
            } catch (const std::runtime_error& error) {
              refusal = error.what();
            }
            Stop();
            EXPECT_THAT(refusal, testing::AllOf(HasSubstr(file), HasSubstr(file_case.refusal),
                                                HasSubstr("or choose another folder")))
                << start;
            std::ofstream(told.Path() + "/refusal") << refusal;
          }
          EXPECT_EQ(WarningsOf("set aside"), 0);
        });
        EXPECT_FALSE(fs::exists(file + ".damaged-1"));
        file_case.mend(disk, Resources::ReadFile(told.Path() + "/refusal"));
      }

      const bool lost_to_good_copy = !file_case.kept && std::string_view(target) == "stores.db";
      const bool store_anew = !file_case.kept && std::string_view(target) == "cloud.db";
      PlayAsPlayer([&] {
        for (int start = 0; start < 2; ++start) {
          Start(folder);
          EXPECT_EQ(Stores::Plain().GetString("progress"), lost_to_good_copy ? "good" : "latest") << start;
          EXPECT_EQ(Services::LocalRows()->Count(Query(kPlayerInfoClass)), (store_anew ? 0 : 1) + start) << start;
          // A store that had to start empty is another store, which the device fills again.
          EXPECT_EQ(Services::StoreName() == store, !store_anew) << start;
          EXPECT_TRUE(Save("Bob")) << start;
          Stores::Plain().SetString("progress", lost_to_good_copy ? "good" : "latest");
          Stop();
        }
        const bool set_aside = file_case.set_aside;
        EXPECT_EQ(WarningsOf(file + ".damaged-1"), set_aside ? 1 : 0);
        EXPECT_EQ(WarningsOf("set aside"), set_aside ? 1 : 0);
        EXPECT_EQ(fs::exists(fs::symlink_status(file + ".damaged-1")), set_aside);
        EXPECT_EQ(WarningsOf("cannot be saved"), 0);
      });
      EXPECT_FALSE(fs::exists(file + ".damaged-2"));
    }
  }
}

}  // namespace
}  // namespace vantora
