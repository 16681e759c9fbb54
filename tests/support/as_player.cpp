/*
 * Lets a test run as root play part of itself as an ordinary user, on files given to that user and
 * on a small tmpfs that can be filled up. The play happens in a forked child, whose recorded
 * failures stay in its own copy of memory. Only its exit status reaches the parent, which turns
 * anything but zero into a failure of the test.
 */
#include "support/as_player.h"

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace vantora {
namespace {

constexpr char kFiller[] = "/filler";

int FailedParts() {
  const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int part = 0; part < result->total_part_count(); ++part) failed += result->GetTestPartResult(part).failed();
  return failed;
}

}  // namespace

bool RunsAsRoot() { return geteuid() == 0; }

void PlayAsPlayer(const std::function<void()>& play) {
  // Text still buffered here would be copied by the fork and printed twice.
  std::fflush(stdout);
  const pid_t game = fork();
  if (game == 0) {
    // The group goes first, as a process that has given up root may no longer change it.
    if (RunsAsRoot() && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    // The child's own, not those that the test had before it.
    const int failed_before = FailedParts();
    try {
      play();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    std::fflush(stdout);
    // Leaves without running the exit handlers and static destructors copied from the parent, and
    // without flushing, hence the flush above.
    _exit(FailedParts() > failed_before);
  }
  int status = 0;
  waitpid(game, &status, 0);
  EXPECT_EQ(status, 0) << "the player's process failed";
}

void GiveToPlayer(const std::string& path) {
  if (!RunsAsRoot()) return;
  namespace fs = std::filesystem;
  const auto give = [](const fs::path& file) {
    // Changes a link itself rather than what it points to, such as a device.
    if (lchown(file.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "cannot give " << file << " away";
  };
  give(path);
  if (!fs::is_directory(fs::symlink_status(path))) return;
  for (const auto& entry : fs::recursive_directory_iterator(path)) give(entry.path());
}

SmallDisk::SmallDisk(std::size_t bytes) {
  GiveToPlayer(Path());
  if (!RunsAsRoot() || bytes == 0) return;
  const std::string options = fmt::format("size={},mode=0755,uid={},gid={}", bytes, kNobody, kNobody);
  m_mounted = mount("vantora-test", Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  if (!m_mounted) ADD_FAILURE() << "cannot mount a small disk: " << std::strerror(errno);
}

SmallDisk::~SmallDisk() {
  // Detaches even while files on it are open. This runs before the folder member is destroyed, so
  // the mount is off its path by then.
  if (m_mounted) umount2(Path().c_str(), MNT_DETACH);
}

// Writes until the disk refuses, so call it only when mounted: on a plain folder it would fill the
// disk beneath.
void SmallDisk::Fill(std::size_t leave) const {
  {
    std::ofstream filler(Path() + kFiller, std::ios::binary | std::ios::app);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size()) && filler.flush()) continue;
    // What did not fit in a block still may in a byte.
    filler.clear();
    while (filler.put('f') && filler.flush()) continue;
  }
  if (leave == 0) return;
  const std::uintmax_t size = std::filesystem::file_size(Path() + kFiller);
  // A filler of 1000000 bytes with 4096 to leave is cut to 995904. The min keeps the unsigned
  // subtraction from wrapping when more is asked for than the filler holds.
  std::filesystem::resize_file(Path() + kFiller, size - std::min<std::uintmax_t>(size, leave));
}

void SmallDisk::MakeRoom() const { std::filesystem::remove(Path() + kFiller); }

}  // namespace vantora
