/*
 * Keeps a crowd of silent TCP clients connected to a loopback port, from source addresses the test
 * chooses. A thread watches them and replaces those that the server closes or writes to, until the
 * time is up or the crowd is destroyed.
 */
#include "support/loopback_crowd.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantora {

int ConnectFrom(const std::string& from, int port, bool blocking) {
  const int client = socket(AF_INET, SOCK_STREAM | (blocking ? 0 : SOCK_NONBLOCK), 0);
  sockaddr_in address{.sin_family = AF_INET};
  inet_pton(AF_INET, from.c_str(), &address.sin_addr);
  // Port 0 leaves the source port to the system. The struct is then reused for the destination.
  bind(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  return client;
}

IdleCrowd::IdleCrowd(int port, int count, std::vector<std::string> addresses, std::chrono::seconds longest)
    : m_port(port), m_addresses(std::move(addresses)) {
  for (int i = 0; i < count; ++i) {
    // Five clients over two addresses take 0, 1, 0, 1, 0. The list may not be empty unless the
    // count is zero.
    const std::size_t from = static_cast<std::size_t>(i) % m_addresses.size();
    m_clients.push_back({ConnectFrom(m_addresses[from], m_port), from});
  }
  m_thread = std::thread([this, end = std::chrono::steady_clock::now() + longest] { Watch(end); });
}

IdleCrowd::~IdleCrowd() {
  m_stopping = true;
  // The thread swaps descriptors in the list, so they can be closed here only once it has ended.
  m_thread.join();
  for (const auto& [client, from] : m_clients) close(client);
}

void IdleCrowd::Watch(std::chrono::steady_clock::time_point end) {
  std::vector<pollfd> watched;
  while (!m_stopping && std::chrono::steady_clock::now() < end) {
    watched.clear();
    // Rebuilt in the order of the clients, so that one index serves both lists below.
    for (const auto& [client, from] : m_clients) watched.push_back({client, POLLIN | POLLRDHUP, 0});
    if (poll(watched.data(), watched.size(), 50) <= 0) continue;
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (watched[i].revents == 0) continue;
      close(m_clients[i].first);
      m_clients[i].first = ConnectFrom(m_addresses[m_clients[i].second], m_port);
      ++reopened;
    }
  }
}

}  // namespace vantora
