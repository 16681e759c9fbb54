#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

#include "support/temporary_folder.h"

namespace vantora {

/// An ordinary player, as a test run as root plays: root reads and writes any file, whatever its rights.
constexpr uid_t kNobody = 65534;

/// Whether the test runs as root, and so can leave files that the player may not touch.
bool RunsAsRoot();

/// Runs `play` in a process of its own, as `kNobody` when the test runs as root, and fails the test if anything in it
/// failed or it did not end. The child's failures are told in its own output.
void PlayAsPlayer(const std::function<void()>& play);

/// Gives the file or folder to the player, and all below it, when the test runs as root.
void GiveToPlayer(const std::string& path);

/// A disk of its own with little room, mounted for as long as this lives and given to the player. Only root may mount
/// one, so `Mounted` is false otherwise. With no room asked for, it is a plain folder of the player's.
class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return m_mounted; }
  const std::string& Path() const { return m_folder.Path(); }
  /// Takes all the room that is left but about `leave` bytes, in a file of root's.
  void Fill(std::size_t leave = 0) const;
  /// Gives back what `Fill` took.
  void MakeRoom() const;

 private:
  TemporaryFolder m_folder;
  bool m_mounted = false;
};

}  // namespace vantora
