#include "cloud_server.h"

#include <algorithm>

#include <fmt/format.h>

#include "services/host_paths.h"
#include "services/wire_format.h"

namespace vantora {
namespace {

using httplib::Request;
using httplib::Response;

constexpr std::size_t kMaxRequestBytes = 1 << 20;
/// Each open connection holds a thread, and a game keeps several open.
constexpr std::size_t kThreads = 64;

enum Status { kOk = 200, kBadRequest = 400, kForbidden = 403, kNotFound = 404, kTooLarge = 413 };

void Reply(Response& response, Status status, const StoreAnswer& answer) {
  response.status = status;
  response.set_content(WriteAnswer(answer), "application/json");
}

/// For a request whose body is left unread, which spoils the connection.
void Refuse(Response& response, Status status, const char* reason) {
  response.set_header("Connection", "close");
  Reply(response, status, StoreAnswer::Failure(reason));
}

void ServePicture(const Request&, Response& response) {
  response.set_content(std::string(ProbePicture()), "image/gif");
}

void Collect(const Request& request, Response& response) {
  std::string hit = request.target;
  std::ranges::replace_if(
      hit, [](char c) { return c < ' ' || c > '~'; }, '?');
  fmt::print("{} {}\n", FormatTime(Clock::UtcNow()), hit);
  std::fflush(stdout);
  ServePicture(request, response);
}

/// The library would read the body of any other request whole, however long.
httplib::Server::HandlerResponse TurnAwayStrangers(const Request& request, Response& response) {
  const bool for_store = request.method == "POST" && request.path == kStorePath && !request.is_multipart_form_data();
  if (for_store || request.method == "GET") return httplib::Server::HandlerResponse::Unhandled;
  Refuse(response, kNotFound, "no such service");
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

StoreAnswer AnswerStoreRequest(CloudHost& host, std::string_view body, UtcTime now) {
  try {
    return host.Answer(ReadRequest(body), now);
  } catch (const std::exception& error) {
    return StoreAnswer::Failure(fmt::format("the request is malformed: {}", error.what()));
  }
}

CloudServer::CloudServer(CloudHost& host, std::string application_id, const std::string& certificate,
                         const std::string& key)
    : m_host(host), m_application_id(std::move(application_id)), m_server(certificate.c_str(), key.c_str()) {
  if (!m_server.is_valid()) {
    throw std::runtime_error(fmt::format("{} and {} are not a certificate and its key, in PEM form", certificate, key));
  }
  SSL_CTX_set_min_proto_version(m_server.ssl_context(), TLS1_2_VERSION);
  m_server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
  m_server.set_tcp_nodelay(true).set_keep_alive_max_count(100).set_keep_alive_timeout(2);
  // By default a second server could take the same port, and half the players with it.
  m_server.set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });

  m_server.set_pre_routing_handler(TurnAwayStrangers);
  for (const char* path : kProbePaths) m_server.Get(path, ServePicture);
  m_server.Get(kCollectorPath, Collect);
  m_server.Post(kStorePath, [this](const Request& request, Response& response, const httplib::ContentReader& read) {
    ServeStore(request, response, read);
  });
}

int CloudServer::Bind(const std::string& address, int port) {
  const int bound = port == 0 ? m_server.bind_to_any_port(address) : m_server.bind_to_port(address, port) ? port : -1;
  if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", address, port));
  return bound;
}

void CloudServer::ServeStore(const Request& request, Response& response, const httplib::ContentReader& read) {
  std::string body;
  const bool whole =
      read([&](const char* bytes, std::size_t count) { return body.append(bytes, count).size() <= kMaxRequestBytes; });
  if (!whole) return Refuse(response, kTooLarge, "the request is too long");
  if (request.get_header_value(kApplicationHeader) != m_application_id) {
    return Reply(response, kForbidden, StoreAnswer::Failure("the application id is wrong"));
  }
  const StoreAnswer answer = Answer(body);
  Reply(response, answer.Succeeded() ? kOk : kBadRequest, answer);
}

StoreAnswer CloudServer::Answer(const std::string& body) {
  const std::lock_guard lock(m_host_mutex);
  return AnswerStoreRequest(m_host, body, Clock::UtcNow());
}

}  // namespace vantora
