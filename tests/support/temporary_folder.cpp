/*
 * Makes a uniquely named folder under the system's temporary directory and removes it with all its
 * contents.
 */
#include "support/temporary_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vantora {

TemporaryFolder::TemporaryFolder() : m_path(std::filesystem::temp_directory_path() / "vantora-test-XXXXXX") {
  // `mkdtemp` replaces the six X in place, so `m_path` then holds the real name.
  if (!mkdtemp(m_path.data())) throw std::runtime_error("cannot make " + m_path);
}

TemporaryFolder::~TemporaryFolder() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::Write(const std::string& relative_path, const std::string& text) const {
  const auto path = std::filesystem::path(m_path) / relative_path;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace vantora
