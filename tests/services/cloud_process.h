#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace vantora {

/// The settings that a game needs to be served.
inline constexpr char kServiceSettings[] = R"({"application_id": "vantora"})";

struct CloudOptions {
  std::string certified_name = "IP:127.0.0.1";
  std::vector<std::string> arguments;  ///< Further options of the program.
  std::string database;                ///< What its database holds when it starts; empty for a new one.
  std::string database_folder;         ///< Where its database lies; empty for a folder of its own.
};

/// A real `vantora-cloud` on loopback, with a database and a certificate of its own.
class CloudProcess {
 public:
  /// Throws, with all that the program said, if it does not start.
  explicit CloudProcess(const CloudOptions& options = {});
  ~CloudProcess();

  const std::string& Address() const { return m_address; }
  int Port() const;
  std::string Certificate() const { return m_folder.Path() + "/cert.pem"; }
  const std::string& Database() const { return m_database; }
  /// All that it has printed.
  std::string Output() const;

 private:
  TemporaryFolder m_folder;
  std::string m_database;
  pid_t m_process;
  std::string m_address;
};

}  // namespace vantora
