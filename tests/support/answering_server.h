#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace vantora {

/// A web server on loopback, plain http, that gives every request the same answer: the bytes of a whole HTTP response,
/// sent as they are, so that a test can make the answer as wrong as it likes.
class AnsweringServer {
 public:
  /// With `hold_open` the connection stays open once the answer is sent, until the client closes it.
  explicit AnsweringServer(std::string response, bool hold_open = false);
  ~AnsweringServer();
  AnsweringServer(const AnsweringServer&) = delete;
  AnsweringServer& operator=(const AnsweringServer&) = delete;

  /// "http://127.0.0.1:PORT".
  const std::string& Address() const { return m_address; }
  /// Requests that have come in so far.
  int Requests() const { return m_requests; }

  /// A response with this status and body.
  static std::string Response(int status, const std::string& body);

 private:
  void Serve();
  void Answer(int connection);

  std::string m_response;
  bool m_hold_open;
  int m_listener;
  std::string m_address;
  std::atomic<int> m_requests = 0;
  std::atomic<bool> m_stopping = false;
  std::thread m_thread;
};

}  // namespace vantora
