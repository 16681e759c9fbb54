#pragma once

#include <mutex>
#include <string>

#include <httplib.h>

#include "services/cloud_host.h"

namespace vantora {

/// The store's answer to the body of a request, which may be any text at all: what is malformed gets a failure.
StoreAnswer AnswerStoreRequest(CloudHost& host, std::string_view body, UtcTime now);

/// Serves a `CloudHost` over HTTPS, along with the connection probes and the analytics collector.
class CloudServer {
 public:
  /// Throws if the certificate or its key cannot be used.
  CloudServer(CloudHost& host, std::string application_id, const std::string& certificate, const std::string& key);

  /// Returns the port, which the system picks when given 0. Throws if it is taken.
  int Bind(const std::string& address, int port);
  /// For as long as the process lives. Every write is a transaction, so it may be ended at any time.
  void Run() { m_server.listen_after_bind(); }

 private:
  void ServeStore(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& read);
  StoreAnswer Answer(const std::string& body);

  CloudHost& m_host;
  std::mutex m_host_mutex;
  std::string m_application_id;
  httplib::SSLServer m_server;
};

}  // namespace vantora
