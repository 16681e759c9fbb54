#pragma once

#include <sys/types.h>

#include <string>

#include "support/temporary_folder.h"

namespace vantora {

/// The settings that a game needs to be served.
inline constexpr char kServiceSettings[] = R"({"application_id": "vantora"})";

/// A real `vantora-cloud` on loopback, with an empty database and a certificate of its own.
class CloudProcess {
 public:
  explicit CloudProcess(const std::string& certified_name = "IP:127.0.0.1");
  ~CloudProcess();

  const std::string& Address() const { return m_address; }
  std::string Certificate() const { return m_folder.Path() + "/cert.pem"; }
  /// All that it has printed.
  std::string Output() const;

 private:
  TemporaryFolder m_folder;
  pid_t m_process;
  std::string m_address;
};

}  // namespace vantora
