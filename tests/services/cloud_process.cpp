/*
 * Runs the real cloud server as a child process for tests. The constructor writes the database if
 * one is given, has openssl make a certificate, starts the server and reads its output file until
 * it names its address; the destructor kills it.
 */
#include "services/cloud_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace vantora {
namespace {

/// Longer than a server on a busy machine takes to listen.
constexpr std::chrono::seconds kStartTime{30};

// The child moves into the folder first, so key.pem, cert.pem and output are found there. If it
// cannot start the program it exits at once rather than run on as a second copy of the test.
pid_t Launch(const std::string& folder, const char* output, std::vector<const char*> arguments) {
  arguments.push_back(nullptr);
  const pid_t process = fork();
  // Without a process, the kill that ends it would take -1 and end every process of the user.
  if (process == -1) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (process != 0) return process;
  // Ends the server even if the test dies without running a destructor.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (chdir(folder.c_str()) == 0) {
    dup2(creat(output, 0600), STDOUT_FILENO);
    dup2(STDOUT_FILENO, STDERR_FILENO);
    execvp(arguments[0], const_cast<char* const*>(arguments.data()));
  }
  _exit(1);
}

}  // namespace

CloudProcess::CloudProcess(const CloudOptions& options) {
  const std::string name = "subjectAltName=" + options.certified_name;
  m_database = (options.database_folder.empty() ? m_folder.Path() : options.database_folder) + "/cloud.db";
  if (!options.database.empty()) {
    std::ofstream(m_database, std::ios::binary) << options.database;
  }
  waitpid(Launch(m_folder.Path(), "/dev/null",
                 {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj",
                  "/CN=test", "-addext", name.c_str(), "-keyout", "key.pem", "-out", "cert.pem"}),
          nullptr, 0);
  // Port 0 lets the system pick a free one, so servers can run side by side.
  std::vector<const char*> arguments = {
      VANTORA_CLOUD_PROGRAM, "--db", m_database.c_str(), "--cert", "cert.pem", "--key", "key.pem", "--port", "0"};
  for (const std::string& argument : options.arguments) arguments.push_back(argument.c_str());
  m_process = Launch(m_folder.Path(), "output", arguments);
  std::string line;
  const auto give_up = std::chrono::steady_clock::now() + kStartTime;
  // The file may be read while a line is half written, so the newline must be there too.
  while (!(line = Output()).starts_with("Listening") || !line.ends_with('\n')) {
    if (waitpid(m_process, nullptr, WNOHANG) != 0) throw std::runtime_error("the server did not start: " + Output());
    if (std::chrono::steady_clock::now() > give_up) throw std::runtime_error("the server hung: " + Output());
    usleep(5000);
  }
  line.pop_back();
  m_address = line.substr(line.find("https"));
}

CloudProcess::~CloudProcess() {
  kill(m_process, SIGKILL);
  // Waits until the server is gone, as its folder is removed right after this body.
  waitpid(m_process, nullptr, 0);
}

int CloudProcess::Port() const { return std::stoi(m_address.substr(m_address.rfind(':') + 1)); }

std::string CloudProcess::Output() const {
  std::ifstream file(m_folder.Path() + "/output");
  return {std::istreambuf_iterator(file), {}};
}

}  // namespace vantora
