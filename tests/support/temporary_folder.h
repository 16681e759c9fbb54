#pragma once

#include <string>

namespace vantora {

/// An empty folder that lasts as long as this object.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return m_path; }

  /// Writes a file, making the folders above it, and returns its full path.
  std::string Write(const std::string& relative_path, const std::string& text) const;

 private:
  std::string m_path;
};

}  // namespace vantora
