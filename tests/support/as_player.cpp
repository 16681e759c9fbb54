#include "support/as_player.h"

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace

bool RunsAsRoot() { return geteuid() == 0; }

void PlayAsPlayer(const std::function<void()>& play) {
  std::fflush(stdout);
  const pid_t game = fork();
  if (game == 0) {
    if (RunsAsRoot() && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    try {
      play();
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
    std::fflush(stdout);
    _exit(testing::Test::HasFailure());
  }
  int status = 0;
  waitpid(game, &status, 0);
  EXPECT_EQ(status, 0) << "the player's process failed";
}

void GiveToPlayer(const std::string& path) {
  if (!RunsAsRoot()) return;
  namespace fs = std::filesystem;
  const auto give = [](const fs::path& file) {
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
  if (m_mounted) umount2(Path().c_str(), MNT_DETACH);
}

void SmallDisk::Fill() const {
  std::ofstream filler(Path() + kFiller, std::ios::binary | std::ios::app);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size()) && filler.flush()) continue;
  // What did not fit in a block still may in a byte.
  filler.clear();
  while (filler.put('f') && filler.flush()) continue;
}

void SmallDisk::MakeRoom() const { std::filesystem::remove(Path() + kFiller); }

}  // namespace vantora
