#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vantora {

/// A TCP connection to `port` on 127.0.0.1 from `from`, an address of 127.0.0.0/8; it does not wait for the server
/// unless `blocking`.
int ConnectFrom(const std::string& from, int port, bool blocking = false);

/// Plain TCP connections to a server on loopback that never send a byte, each opened again as soon as the server
/// closes it, as an attacker would, so that they keep as many of its connections as they can. They go on for as long
/// as this object lives, or `longest`.
class IdleCrowd {
 public:
  /// The connections come from `addresses` in turn.
  IdleCrowd(int port, int count, std::vector<std::string> addresses,
            std::chrono::seconds longest = std::chrono::seconds(120));
  ~IdleCrowd();

  std::atomic<int> reopened = 0;

 private:
  void Watch(std::chrono::steady_clock::time_point end);

  int m_port;
  std::vector<std::string> m_addresses;
  std::vector<std::pair<int, std::size_t>> m_clients;  ///< Each with the index of its address.
  std::atomic<bool> m_stopping = false;
  std::thread m_thread;
};

}  // namespace vantora
