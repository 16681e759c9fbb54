#include "engine/platform/stores.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/platform/sqlite.h"
#include "engine/platform/store_file.h"
#include "support/as_player.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class StoresTest : public WorldTest {
 protected:
  StoresTest() {
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::kError) ADD_FAILURE() << "logged: " << text;
      if (level == LogLevel::kWarning) m_warnings.emplace_back(text);
    });
  }
  ~StoresTest() override { Stores::Close(); }

  /// The warnings so far that mention `text`.
  int WarningsOf(std::string_view text) const {
    return static_cast<int>(
        std::ranges::count_if(m_warnings, [&](const std::string& line) { return Contains(line, text); }));
  }

  void Open() { Stores::Open(m_folder.Path()); }
  std::string Read(const std::string& name) const { return Resources::ReadFile(m_folder.Path() + "/" + name); }

  TemporaryFolder m_folder;
  std::vector<std::string> m_warnings;
};

TEST_F(StoresTest, ValuesComeBackAsAnyKindThatHoldsThem) {
  const std::string odd_text("a\0\xff'", 4);
  Open();
  Stores::Settings().SetFloat("volume", 0.1f);
  KeyValueStore& store = Stores::Plain();
  store.SetFloat("whole", 3);
  store.SetDouble("half", 2.5);
  store.SetDouble("nan", -std::nan(""));
  store.SetLong("big", 1LL << 40);
  store.SetDouble("huge", -1e300);
  store.SetString("digits", "12");
  store.SetString(odd_text, odd_text);
  store.SetInt("deleted", 1);
  RunFrames();
  store.Delete("deleted");
  Open();

  EXPECT_EQ(Stores::Settings().GetFloat("volume"), 0.1f);
  EXPECT_THAT(store.Keys(), testing::ElementsAre(odd_text, "big", "digits", "half", "huge", "nan", "whole"));
  EXPECT_EQ(store.GetString(odd_text), odd_text);
  EXPECT_EQ(store.GetInt("whole"), 3);
  EXPECT_EQ(store.GetDouble("big"), 1LL << 40);
  for (const char* key : {"half", "nan", "digits"}) EXPECT_EQ(store.GetInt(key, -1), -1) << key;
  // Beyond the kind's range is the nearest that it holds, never the fallback, which a merge would lower a count to.
  EXPECT_EQ(store.GetInt("big", -1), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetLong("big"), 1LL << 40);
  EXPECT_EQ(store.GetInt("huge"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetFloat("huge"), std::numeric_limits<float>::lowest());
}

TEST_F(StoresTest, AKilledProcessLosesAtMostOneWholeFrame) {
  constexpr int kKeys = 200;
  for (int round = 1; round <= 10; ++round) {
    int frames_done[2];
    ASSERT_EQ(pipe(frames_done), 0);
    const pid_t game = fork();
    ASSERT_NE(game, -1) << "fork: " << std::strerror(errno);  // A kill of -1 would end every process of the user.
    if (game == 0) {
      Open();
      for (int frame = Stores::Settings().GetInt("frame") + 1;; ++frame) {
        for (int i = 0; i < kKeys; ++i) Stores::Plain().SetInt(std::to_string(i), frame);
        Stores::Settings().SetInt("frame", frame);
        if (frame % 4 == 0) Stores::KeepGoodCopy();
        if (frame % 3 == 0) Stores::Flush();  // So that some kills come while the disk is flushing.
        RunFrames();
        if (write(frames_done[1], &frame, sizeof(frame)) < 0) _exit(1);
      }
    }
    close(frames_done[1]);
    int reported = 0;
    ASSERT_GT(read(frames_done[0], &reported, sizeof(reported)), 0);
    usleep(round * 700);
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    while (read(frames_done[0], &reported, sizeof(reported)) > 0) continue;
    close(frames_done[0]);

    Open();
    const int frame = Stores::Settings().GetInt("frame");
    EXPECT_GE(frame, reported);
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(Stores::Plain().GetInt(std::to_string(i)), frame);
    Stores::Close();
  }
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "/stores.db.damaged-1"));
}

TEST_F(StoresTest, ADamagedFileIsSetAsideAndTheGoodCopyIsUsed) {
  const std::function<std::string(std::string)> damages[] = {
      [](std::string file) { return ""; }, [](std::string file) { return file.substr(0, file.size() / 2 + 7); },
      [](std::string file) { return std::string(file.size(), 'x'); },
      [](std::string file) { return ReplaceAll(file, "later", "lbter"); }};
  Open();
  Stores::Plain().SetString("progress", "good");
  Stores::KeepGoodCopy();
  RunFrames();

  int count = 0;
  for (const auto& damage : damages) {
    Stores::Plain().SetString("progress", "later");
    Stores::Close();
    const std::string damaged = damage(Read("stores.db"));
    m_folder.Write("stores.db", damaged);
    Open();
    EXPECT_EQ(Stores::Plain().GetString("progress"), "good") << count;
    EXPECT_EQ(Read("stores.db.damaged-" + std::to_string(++count)), damaged);
  }

  Stores::Close();
  m_folder.Write("stores.db", "both");
  m_folder.Write("stores.good.db", "gone");
  Open();
  EXPECT_FALSE(Stores::Plain().Has("progress"));
  EXPECT_EQ(Read("stores.good.db.damaged-1"), "gone");
}

TEST_F(StoresTest, DamageInTheJournalIsSetAsideAndSaidOnce) {
  namespace fs = std::filesystem;
  Open();
  Stores::Plain().SetInt("purchases", 0);
  Stores::KeepGoodCopy();
  RunFrames();
  // What the good copy holds is in the file itself, so only the commits since are in the journal.
  EXPECT_EQ(fs::file_size(m_folder.Path() + "/stores.db-wal"), 0u);
  for (int purchase = 1; purchase <= 6; ++purchase) {
    Stores::Plain().SetInt("purchases", purchase);
    RunFrames();
  }
  // A copy taken while the game runs holds the journal as a killed game leaves it. One byte of the second commit's
  // frame is changed; the four commits after it cannot be read.
  const TemporaryFolder snapshot;
  fs::copy(m_folder.Path(), snapshot.Path());
  const std::string journal_file = snapshot.Path() + "/stores.db-wal";
  std::string journal = Resources::ReadFile(journal_file);
  const std::size_t page_size = 4096;
  journal.at(32 + (24 + page_size) + 24 + 100) ^= 1;
  snapshot.Write("stores.db-wal", journal);

  Stores::Open(snapshot.Path());
  EXPECT_EQ(Stores::Plain().GetInt("purchases"), 1);
  EXPECT_EQ(Resources::ReadFile(snapshot.Path() + "/stores.db.damaged-1-wal"), journal);
  EXPECT_EQ(WarningsOf("journal"), 1);
  Stores::Plain().SetInt("purchases", 7);
  Stores::Open(snapshot.Path());
  EXPECT_EQ(Stores::Plain().GetInt("purchases"), 7);
  EXPECT_EQ(WarningsOf("journal"), 1);
}

TEST_F(StoresTest, AForeignFileOrADamagedGoodCopyIsSetAsideAsItWasFound) {
  {
    SqlDatabase other(m_folder.Path() + "/other.db");
    other.Execute("CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')");
  }
  Open();
  Stores::Plain().SetString("progress", "good");
  Stores::KeepGoodCopy();
  RunFrames();
  Stores::Close();
  const struct {
    const char* file;
    std::string bytes;
  } kCases[] = {{"stores.db", Read("other.db")},
                {"stores.good.db", ReplaceAll(Read("stores.good.db"), "good", "gbod")}};
  for (const auto& [file, bytes] : kCases) {
    m_folder.Write(file, bytes);
    Open();
    const std::string aside = std::string(file) + ".damaged-1";
    EXPECT_EQ(Read(aside), bytes) << file;
    EXPECT_EQ(WarningsOf(aside), 1) << file;
    EXPECT_EQ(Stores::Plain().GetString("progress"), "good") << file;
    Stores::Close();
  }
  // The copy written in place of the damaged one is a good one.
  m_folder.Write("stores.db", "");
  Open();
  EXPECT_EQ(Stores::Plain().GetString("progress"), "good");
}

// A file that reads but takes no writes would drop every later session's progress at its exit, run after run.
TEST_F(StoresTest, AFileThatRefusesWritesIsSetAsideWithAllThatItHolds) {
  Open();
  Stores::Plain().SetString("progress", "latest");  // Only in the file: the good copy was taken when it opened.
  RunFrames();
  Stores::Close();
  std::string refusing = Read("stores.db");
  refusing.at(18) = 88;  // A file-format write version that this SQLite does not know.
  m_folder.Write("stores.db", refusing);

  for (const char* session : {"after the damage", "again"}) {
    Open();
    EXPECT_EQ(Stores::Plain().GetString("progress"), "latest") << session;
    Stores::Plain().SetString("progress", session);
    RunFrames();
    Stores::Close();
    Open();
    EXPECT_EQ(Stores::Plain().GetString("progress"), session);
    Stores::Plain().SetString("progress", "latest");
    Stores::Close();
  }
  EXPECT_EQ(Read("stores.db.damaged-1"), refusing);
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "/stores.db.damaged-2"));
  EXPECT_EQ(WarningsOf("stores.db.damaged-1"), 1);
  EXPECT_EQ(WarningsOf("cannot be saved"), 0);

  // The same damage in a game that was killed, whose last commits are in the journal alone.
  Open();
  Stores::Plain().SetString("progress", "in the journal");
  RunFrames();
  const TemporaryFolder snapshot;
  std::filesystem::copy(m_folder.Path(), snapshot.Path());
  refusing = Resources::ReadFile(snapshot.Path() + "/stores.db");
  refusing.at(18) = 88;
  snapshot.Write("stores.db", refusing);
  Stores::Open(snapshot.Path());
  EXPECT_EQ(Stores::Plain().GetString("progress"), "in the journal");
  Stores::Plain().SetString("progress", "after the kill");
  Stores::Open(snapshot.Path());
  EXPECT_EQ(Stores::Plain().GetString("progress"), "after the kill");
  EXPECT_TRUE(std::filesystem::exists(snapshot.Path() + "/stores.db.damaged-1"));
}

// SQLite answers a schema format that it does not know (the low byte of the header's field, beyond 4) with a plain
// error, as it would a folder that refuses it, but nothing of the rows is lost.
TEST_F(StoresTest, AFileOfAnUnknownFormatIsSetAsideWithAllThatItHolds) {
  Open();
  Stores::Plain().SetString("progress", "good");
  Stores::KeepGoodCopy();
  RunFrames();
  Stores::Plain().SetString("progress", "latest");
  RunFrames();
  Stores::Close();
  const std::string file = Read("stores.db");
  int count = 0;
  for (const int format : {5, 88, 255}) {
    std::string unknown = file;
    unknown.at(47) = static_cast<char>(format);
    m_folder.Write("stores.db", unknown);
    Open();
    const std::string aside = "stores.db.damaged-" + std::to_string(++count);
    EXPECT_EQ(Stores::Plain().GetString("progress"), "latest") << format;
    EXPECT_EQ(Read(aside), unknown) << format;
    EXPECT_EQ(WarningsOf(aside), 1) << format;
    Stores::Close();
  }

  // The same in a game that was killed, whose last commits are in the journal alone.
  Open();
  Stores::Plain().SetString("progress", "in the journal");
  RunFrames();
  const TemporaryFolder snapshot;
  std::filesystem::copy(m_folder.Path(), snapshot.Path());
  std::string unknown = Resources::ReadFile(snapshot.Path() + "/stores.db");
  unknown.at(47) = 5;
  snapshot.Write("stores.db", unknown);
  Stores::Open(snapshot.Path());
  EXPECT_EQ(Stores::Plain().GetString("progress"), "in the journal");
  EXPECT_TRUE(Resources::ReadFile(snapshot.Path() + "/stores.db.damaged-4") == unknown);
  EXPECT_TRUE(std::filesystem::exists(snapshot.Path() + "/stores.db.damaged-4-wal"));
  EXPECT_EQ(WarningsOf("cannot be saved"), 0);
}

// A run as root leaves the files of the folder to root; so does one in which the player made them read-only. Their
// progress can still be read, and the folder is theirs, so nothing but the files stands in the way.
TEST_F(StoresTest, FilesThatThePlayerCannotWriteInTheirOwnFolderAreSetAside) {
  namespace fs = std::filesystem;
  const bool as_root = RunsAsRoot();
  struct Case {
    const char* name;
    fs::perms mode;
  };
  std::vector<Case> cases = {{"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}};
  if (as_root)
    cases.push_back({"left to root", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read});
  for (const auto& [name, mode] : cases) {
    const TemporaryFolder folder;
    GiveToPlayer(folder.Path());
    Stores::Open(folder.Path());
    Stores::Plain().SetString("progress", "good");
    Stores::KeepGoodCopy();
    RunFrames();
    Stores::Plain().SetString("progress", "latest");
    Stores::Close();
    fs::permissions(folder.Path() + "/stores.db", mode);
    const std::string refused = Resources::ReadFile(folder.Path() + "/stores.db");

    PlayAsPlayer([&] {
      for (const char* session : {"after", "again"}) {
        Stores::Open(folder.Path());
        EXPECT_EQ(Stores::Plain().GetString("progress"), "latest") << name << " " << session;
        Stores::Plain().SetString("progress", session);
        Stores::Close();
        Stores::Open(folder.Path());
        EXPECT_EQ(Stores::Plain().GetString("progress"), session) << name;
        Stores::Plain().SetString("progress", "latest");
        Stores::Close();
      }
      EXPECT_EQ(Resources::ReadFile(folder.Path() + "/stores.db.damaged-1"), refused) << name;
      EXPECT_FALSE(fs::exists(folder.Path() + "/stores.db.damaged-2")) << name;
      EXPECT_EQ(WarningsOf(folder.Path() + "/stores.db cannot be written"), 1) << name;
      // What a run as root leaves is root's lock too.
      EXPECT_EQ(WarningsOf(folder.Path() + "/lock cannot be written"), as_root ? 1 : 0) << name;
      EXPECT_EQ(WarningsOf("cannot be saved"), 0) << name;
    });
  }
}

TEST_F(StoresTest, AFolderOrAPipeInPlaceOfAFileIsSetAside) {
  namespace fs = std::filesystem;
  Open();
  Stores::Plain().SetString("progress", "good");
  Stores::KeepGoodCopy();
  RunFrames();
  Stores::Close();
  const std::function<void(const std::string&)> makers[] = {
      [](const std::string& path) { fs::create_directories(path + "/inside"); },
      [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }};
  for (const char* file : {"stores.db", "lock"}) {
    for (const auto& make : makers) {
      const std::string path = m_folder.Path() + "/" + file;
      fs::remove(path);
      make(path);
      const fs::file_type type = fs::status(path).type();
      m_warnings.clear();
      Open();
      const std::string aside = path + ".damaged-1";
      EXPECT_EQ(Stores::Plain().GetString("progress"), "good") << file;
      EXPECT_EQ(fs::status(aside).type(), type) << file;
      EXPECT_EQ(WarningsOf(aside), 1) << file;
      Stores::Close();
      fs::remove_all(aside);
    }
  }
}

TEST_F(StoresTest, WritesThatAFullDiskRefusesAreSavedOnceThereIsRoom) {
  Open();
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit full{1 << 16, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  Stores::Plain().SetString("long", std::string(1 << 18, 'x'));
  RunFrames();
  const bool saved_while_full = Stores::Commit();
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_FALSE(saved_while_full);

  RunSeconds(3);
  const TemporaryFolder snapshot;
  std::filesystem::copy(m_folder.Path(), snapshot.Path());
  Stores::Open(snapshot.Path());
  EXPECT_EQ(Stores::Plain().GetString("long").size(), 1u << 18);
}

// The disk flushes on a thread of its own while the game plays on; what comes after a flush must wait for it, as the
// file takes one user at a time.
TEST_F(StoresTest, CommitsAndClosingWaitForAFlushOnItsWay) {
  Open();
  for (int round = 1; round <= 20; ++round) {
    // Enough pages for the flush to take a while.
    for (int i = 0; i < 40; ++i) Stores::Plain().SetString(fmt::format("page {}", i), std::string(2000, 'a' + round));
    Stores::Plain().SetInt("flushed", round);
    Stores::Flush();
    RunFrames();
    Stores::Plain().SetInt("after", round);
    RunFrames();
  }
  // The last flush ended before the last commit, and put all commits before it into the file itself.
  const TemporaryFolder snapshot;
  std::filesystem::copy_file(m_folder.Path() + "/stores.db", snapshot.Path() + "/stores.db");
  {
    StoreFile::Contents flushed;
    const StoreFile file(snapshot.Path(), flushed);
    EXPECT_EQ(flushed[1].GetInt("flushed"), 20);
    EXPECT_EQ(flushed[1].GetInt("after"), 19);
    EXPECT_EQ(flushed[1].GetString("page 39"), std::string(2000, 'a' + 20));
  }

  Stores::Plain().SetInt("closed", 1);
  Stores::Flush();
  RunFrames();
  Stores::Close();
  Open();
  EXPECT_EQ(Stores::Plain().GetInt("after"), 20);
  EXPECT_EQ(Stores::Plain().GetInt("closed"), 1);
  EXPECT_EQ(WarningsOf("cannot be saved"), 0);
}

TEST_F(StoresTest, AFlushThatTheDiskRefusesIsToldAndTriedAgain) {
  Open();
  Stores::Plain().SetString("long", std::string(1 << 18, 'x'));
  RunFrames();  // Into the journal, which is not limited below.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual;
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit full{1 << 16, usual.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  Stores::Flush();
  RunFramesUntil([&] { return WarningsOf("cannot be saved") > 0; }, "warning of the failed flush");
  setrlimit(RLIMIT_FSIZE, &usual);
  EXPECT_EQ(WarningsOf("cannot be saved"), 1);
  // Until the flush tried again has ended, the disk still counts as refusing.
  RunFramesUntil([] { return Stores::Commit(); }, "flush tried again");

  const TemporaryFolder snapshot;
  std::filesystem::copy_file(m_folder.Path() + "/stores.db", snapshot.Path() + "/stores.db");
  StoreFile::Contents flushed;
  const StoreFile file(snapshot.Path(), flushed);
  EXPECT_EQ(flushed[1].GetString("long").size(), 1u << 18);
}

// Each says what is wrong, with which file, and what the player can do about it; and sets nothing aside.
TEST_F(StoresTest, AFolderThatCannotBeUsedIsRefusedPlainly) {
  Open();
  StoreFile::Contents contents;
  EXPECT_THAT([&] { StoreFile(m_folder.Path(), contents); }, ThrowsMessage<DataFolderError>(HasSubstr("Another game")));
  const std::string below_a_file = m_folder.Write("file", "") + "/data";
  EXPECT_THAT([&] { Stores::Open(below_a_file); },
              ThrowsMessage<DataFolderError>(testing::AllOf(HasSubstr(below_a_file + " cannot be made"),
                                                            HasSubstr("another folder with --data"))));
  Stores::Close();

  {
    // A program that has the file open, as a database browser does, holds it until it lets go.
    SqlDatabase browser(m_folder.Path() + "/stores.db");
    (void)browser.Prepare("SELECT count(*) FROM entries").Step();
    EXPECT_THAT([&] { Open(); },
                ThrowsMessage<DataFolderError>(testing::AllOf(
                    HasSubstr(m_folder.Path() + "/stores.db is in use by another program"), HasSubstr("Close it"))));
  }
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() + "/stores.db.damaged-1"));
  EXPECT_NO_THROW(Open());
}

TEST_F(StoresTest, AClaimThatIsLetGoWithinAMomentIsWaitedFor) {
  int claimed[2];
  ASSERT_EQ(pipe(claimed), 0);
  const pid_t game = fork();
  if (game == 0) {
    StoreFile::Contents contents;
    const StoreFile file(m_folder.Path(), contents);
    const char ready = 1;
    if (write(claimed[1], &ready, 1) != 1) _exit(1);
    usleep(300'000);
    _exit(0);
  }
  char ready = 0;
  ASSERT_EQ(read(claimed[0], &ready, 1), 1);
  EXPECT_NO_THROW(Open());
  waitpid(game, nullptr, 0);
  close(claimed[0]);
  close(claimed[1]);
}

}  // namespace

}  // namespace vantora
