#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "services/cloud_host.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace vantora {

/// The store's answer to the body of a request, which may be any text at all: what is malformed gets a failure.
StoreAnswer AnswerStoreRequest(CloudHost& host, std::string_view body, UtcTime now);

/// What one client may take of the server. Past these the server closes the connection, or answers with an error.
struct ServerLimits {
  /// More from one address are closed as soon as they come. A game keeps up to six open.
  static constexpr int kConnectionsPerAddress = 24;
  static constexpr int kConnections = 1000;
  static constexpr std::size_t kRequestBytes = 1 << 20;
  /// Of the requests that write, from one address: as much at once, then as much each second.
  static constexpr std::size_t kWriteBurstBytes = std::size_t{4} << 20;
  static constexpr std::size_t kWriteBytesPerSecond = std::size_t{256} << 10;

  /// For the whole of a request and its answer, counted from the connection's opening or its previous answer.
  std::chrono::seconds request_time{20};
};

/// Serves a `CloudHost` over HTTPS, along with the connection probes and the analytics collector. One thread waits
/// on every connection at once, so a client that is slow to send holds no more than its connection.
class CloudServer {
 public:
  /// Throws if either file cannot be read.
  CloudServer(CloudHost& host, std::string application_id, const std::string& certificate, const std::string& key,
              ServerLimits limits = {});
  ~CloudServer();

  /// Returns the port, which the system picks when given 0. Throws if it is taken, or if the certificate or its key
  /// cannot be used.
  int Bind(const std::string& address, int port);
  /// For as long as the process lives. Every write is a transaction, so it may be ended at any time.
  void Run();

 private:
  struct Exchange;
  struct Open {
    int socket;
    std::chrono::steady_clock::time_point since;
    bool cut = false;
  };
  struct Bucket {
    double bytes;
    std::chrono::steady_clock::time_point filled;
  };

  /// What the library calls.
  struct Callbacks;

  /// False to close the connection without an answer.
  bool Serve(MHD_Connection* connection, Exchange& exchange, const char* path, const char* method);
  StoreAnswer Answer(const std::string& body, const std::string& address, unsigned& status);
  bool Charge(const std::string& address, std::size_t bytes);
  void CutOverdue();

  CloudHost& m_host;
  std::string m_application_id;
  std::string m_certificate_file;
  std::string m_key_file;
  std::string m_certificate;
  std::string m_key;
  std::string m_last_log;  ///< The library's latest complaint.
  ServerLimits m_limits;
  int m_listener = -1;
  MHD_Daemon* m_daemon = nullptr;
  std::map<MHD_Connection*, Open> m_open;
  std::map<std::string, Bucket> m_writes;  ///< By address.
};

}  // namespace vantora
