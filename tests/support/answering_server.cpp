/*
 * Serves one canned reply per connection on a loopback port, from a thread of its own. The
 * constructor binds, listens and learns its port before it starts the thread, so a client may
 * connect as soon as the object exists. Connections are taken one at a time: the request is read
 * whole and counted, the reply is sent, and the connection is closed. Waits for incoming bytes go
 * through short polls that watch the stop flag, which lets the destructor end the thread.
 */
#include "support/answering_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include <fmt/format.h>

namespace vantora {
namespace {

constexpr int kPollMilliseconds = 20;

/// Waits for bytes to read, giving up when `stopping` is set. False at the end of the stream.
bool AwaitBytes(int connection, const std::atomic<bool>& stopping) {
  pollfd waiting{connection, POLLIN, 0};
  while (!stopping) {
    // A hangup or an error also makes poll return above zero, so it is the read after this that
    // finds the stream ended.
    if (poll(&waiting, 1, kPollMilliseconds) > 0) return true;
  }
  return false;
}

}  // namespace

AnsweringServer::AnsweringServer(std::string response, bool hold_open)
    : m_response(std::move(response)), m_hold_open(hold_open), m_listener(socket(AF_INET, SOCK_STREAM, 0)) {
  // Port 0 lets the system pick a free port, which getsockname then writes back into this same
  // struct.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof(address);
  if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(m_listener, 64) != 0 ||
      getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("no port on loopback");
  }
  m_address = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
  m_thread = std::thread([this] { Serve(); });
}

AnsweringServer::~AnsweringServer() {
  m_stopping = true;
  // The thread uses the listener until it is joined, so the close has to come last.
  m_thread.join();
  close(m_listener);
}

std::string AnsweringServer::Response(int status, const std::string& body) {
  return fmt::format(
      "HTTP/1.1 {} Answer\r\nContent-Type: application/json\r\nContent-Length: {}\r\n"
      "Connection: close\r\n\r\n{}",
      status, body.size(), body);
}

void AnsweringServer::Serve() {
  while (AwaitBytes(m_listener, m_stopping)) {
    const int connection = accept(m_listener, nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

/// Reads the request up to the end of its headers and its body, whose length they give, then answers.
void AnsweringServer::Answer(int connection) {
  std::string request;
  char bytes[4096];
  std::size_t end = std::string::npos;
  std::size_t body_length = 0;
  // With the blank line found at 60 and a length of 5, reading goes on until 69 bytes are in.
  while (end == std::string::npos || request.size() < end + 4 + body_length) {
    if (!AwaitBytes(connection, m_stopping)) return;
    const ssize_t count = read(connection, bytes, sizeof(bytes));
    if (count <= 0) return;
    request.append(bytes, count);
    if (end == std::string::npos && (end = request.find("\r\n\r\n")) != std::string::npos) {
      const std::size_t length = request.find("Content-Length: ");
      // A request without the header gives npos, which is not below the end, so its body counts as
      // empty. The 16 skips the header's name, colon and space.
      if (length < end) body_length = std::stoul(request.substr(length + 16));
    }
  }
  // Counted before the reply goes out, so a client that has its answer finds its request in the
  // count.
  ++m_requests;
  for (std::size_t sent = 0; sent < m_response.size();) {
    // Without MSG_NOSIGNAL, a client that has gone would end the whole test process with SIGPIPE.
    const ssize_t count = send(connection, m_response.data() + sent, m_response.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return;
    sent += count;
  }
  // Until the client gives up.
  while (m_hold_open && AwaitBytes(connection, m_stopping) && read(connection, bytes, sizeof(bytes)) > 0) continue;
}

}  // namespace vantora
