#include "cloud_server.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <fstream>
#include <utility>

#include <fmt/format.h>
#include <microhttpd.h>

#include "engine/base/text.h"
#include "services/host_paths.h"
#include "services/wire_format.h"

namespace vantora {
namespace {

using SteadyClock = std::chrono::steady_clock;

/// A connection that sends nothing for this long, between requests or within one, is closed.
constexpr unsigned kIdleSeconds = 5;
/// How often the thread looks for connections past their time, at the least.
constexpr int kSweepMilliseconds = 200;
constexpr int kBacklog = 256;
/// After an answer of this length, what the heap held for it is handed back to the system.
constexpr std::size_t kLargeAnswerBytes = 1 << 20;
/// The most addresses whose writes are remembered; past it, those that have been quiet long enough are forgotten.
constexpr std::size_t kRememberedAddresses = 4096;
/// TLS 1.2 and later only.
constexpr char kTlsPriorities[] = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2";

enum Status : unsigned {
  kOk = 200,
  kBadRequest = 400,
  kForbidden = 403,
  kNotFound = 404,
  kTooLarge = 413,
  kTooMany = 429
};

std::string ReadWhole(const std::string& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error(fmt::format("cannot read {}", file));
  return {std::istreambuf_iterator(stream), {}};
}

void FreeAnswer(void* text) {
  const auto* held = static_cast<std::string*>(text);
  const bool large = held->size() >= kLargeAnswerBytes;
  delete held;
  // The heap keeps freed pieces of a large answer for itself, which would leave the server as large as its largest
  // moment for good.
  if (large) malloc_trim(0);
}

/// `close` is for a request whose body is left unread, which spoils the connection.
MHD_Result Reply(MHD_Connection* connection, unsigned status, std::string body, const char* type, bool close = false) {
  auto* held = new std::string(std::move(body));
  MHD_Response* response =
      MHD_create_response_from_buffer_with_free_callback_cls(held->size(), held->data(), FreeAnswer, held);
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type);
  if (close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  const MHD_Result queued = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  return queued;
}

MHD_Result Reply(MHD_Connection* connection, unsigned status, const StoreAnswer& answer, bool close = false) {
  return Reply(connection, status, WriteAnswer(answer), "application/json", close);
}

MHD_Result Refuse(MHD_Connection* connection, unsigned status, const char* reason) {
  return Reply(connection, status, StoreAnswer::Failure(reason), true);
}

std::string AddressOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  const sockaddr* address = info ? info->client_addr : nullptr;
  char text[INET6_ADDRSTRLEN] = "";
  if (address && address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof(text));
  } else if (address && address->sa_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text, sizeof(text));
  }
  return text;
}

void PrintHit(std::string hit) {
  std::ranges::replace_if(
      hit, [](char c) { return c < ' ' || c > '~'; }, '?');
  fmt::print("{} {}\n", FormatTime(Clock::UtcNow()), hit);
  std::fflush(stdout);
}

}  // namespace

/// One request, from its first line to its answer.
struct CloudServer::Exchange {
  std::string target;  ///< As sent, with its query.
  std::string body;
  bool started = false;
  bool too_long = false;
};

struct CloudServer::Callbacks {
  static void* Begin(void*, const char* target, MHD_Connection*) { return new Exchange{target}; }

  static MHD_Result Handle(void* server, MHD_Connection* connection, const char* path, const char* method, const char*,
                           const char* upload, std::size_t* upload_size, void** exchange) {
    if (!*exchange) *exchange = new Exchange{path};
    Exchange& current = *static_cast<Exchange*>(*exchange);
    if (*upload_size > 0) {
      current.too_long = current.too_long || current.body.size() + *upload_size > ServerLimits::kRequestBytes;
      if (!current.too_long) current.body.append(upload, *upload_size);
      *upload_size = 0;
      return MHD_YES;
    }
    return static_cast<CloudServer*>(server)->Serve(connection, current, path, method) ? MHD_YES : MHD_NO;
  }

  static void Complete(void* server, MHD_Connection* connection, void** exchange, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*exchange);
    *exchange = nullptr;
    auto& open = static_cast<CloudServer*>(server)->m_open;
    if (const auto found = open.find(connection); found != open.end()) found->second.since = SteadyClock::now();
  }

  static void Notify(void* server, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode change) {
    auto& open = static_cast<CloudServer*>(server)->m_open;
    if (change == MHD_CONNECTION_NOTIFY_CLOSED) {
      open.erase(connection);
    } else if (const MHD_ConnectionInfo* info =
                   MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)) {
      open[connection] = {info->connect_fd, SteadyClock::now()};
    }
  }

  static void Log(void* server, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof(text), format, arguments);
    std::string& last = static_cast<CloudServer*>(server)->m_last_log;
    last = text;
    while (!last.empty() && (last.back() == '\n' || last.back() == '.')) last.pop_back();
  }
};

StoreAnswer AnswerStoreRequest(CloudHost& host, std::string_view body, UtcTime now) {
  try {
    return host.Answer(ReadRequest(body), now);
  } catch (const std::exception& error) {
    return StoreAnswer::Failure(fmt::format("the request is malformed: {}", error.what()));
  }
}

CloudServer::CloudServer(CloudHost& host, std::string application_id, const std::string& certificate,
                         const std::string& key, ServerLimits limits)
    : m_host(host),
      m_application_id(std::move(application_id)),
      m_certificate_file(certificate),
      m_key_file(key),
      m_certificate(ReadWhole(certificate)),
      m_key(ReadWhole(key)),
      m_limits(limits) {}

CloudServer::~CloudServer() {
  // The library closes the listening socket along with itself.
  if (m_daemon) {
    MHD_stop_daemon(m_daemon);
  } else if (m_listener >= 0) {
    close(m_listener);
  }
}

int CloudServer::Bind(const std::string& address, int port) {
  const auto refuse = [&] { return std::runtime_error(fmt::format("cannot listen on {}:{}", address, port)); };
  addrinfo hints{};
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) throw refuse();
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> held(found, freeaddrinfo);
  m_listener = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Without SO_REUSEPORT, so that a second server cannot take the same port, and half the players with it.
  const int yes = 1;
  if (m_listener < 0 || setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes)) != 0 ||
      bind(m_listener, found->ai_addr, found->ai_addrlen) != 0 || listen(m_listener, kBacklog) != 0) {
    throw refuse();
  }
  sockaddr_storage bound{};
  socklen_t size = sizeof(bound);
  getsockname(m_listener, reinterpret_cast<sockaddr*>(&bound), &size);
  const int bound_port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                           : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);

  m_daemon =
      MHD_start_daemon(MHD_USE_TLS | MHD_USE_EPOLL | MHD_USE_ERROR_LOG, 0, nullptr, nullptr, &Callbacks::Handle, this,
                       MHD_OPTION_LISTEN_SOCKET, m_listener, MHD_OPTION_HTTPS_MEM_CERT, m_certificate.c_str(),
                       MHD_OPTION_HTTPS_MEM_KEY, m_key.c_str(), MHD_OPTION_HTTPS_PRIORITIES, kTlsPriorities,
                       MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(ServerLimits::kConnections),
                       MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(ServerLimits::kConnectionsPerAddress),
                       MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds, MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::Begin,
                       this, MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::Complete, this, MHD_OPTION_NOTIFY_CONNECTION,
                       &Callbacks::Notify, this, MHD_OPTION_EXTERNAL_LOGGER, &Callbacks::Log, this, MHD_OPTION_END);
  if (!m_daemon) {
    throw std::runtime_error(fmt::format("{} and {} are not a certificate and its key, in PEM form ({})",
                                         m_certificate_file, m_key_file, m_last_log));
  }
  return bound_port;
}

void CloudServer::Run() {
  // A client that goes away while it is answered must not end the server.
  std::signal(SIGPIPE, SIG_IGN);
  for (;;) {
    MHD_run_wait(m_daemon, kSweepMilliseconds);
    CutOverdue();
  }
}

void CloudServer::CutOverdue() {
  const auto now = SteadyClock::now();
  for (auto& [connection, open] : m_open) {
    // The library notices at its next turn, and closes the connection as one that the client ended.
    if (!open.cut && now - open.since > m_limits.request_time) open.cut = shutdown(open.socket, SHUT_RDWR) == 0;
  }
}

bool CloudServer::Serve(MHD_Connection* connection, Exchange& exchange, const char* path, const char* method) {
  const std::string_view verb = method;
  const std::string_view where = path;
  const bool first = !std::exchange(exchange.started, true);
  if (verb == MHD_HTTP_METHOD_GET) {
    if (where == kCollectorPath) PrintHit(exchange.target);
    const bool probe = where == kCollectorPath || std::ranges::find(kProbePaths, where) != std::end(kProbePaths);
    if (probe) return Reply(connection, kOk, std::string(ProbePicture()), "image/gif");
    return Refuse(connection, kNotFound, "no such service");
  }
  const char* type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
  const bool form = type && std::string_view(type).starts_with("multipart/form-data");
  if (verb != MHD_HTTP_METHOD_POST || where != kStorePath || form) {
    return Refuse(connection, kNotFound, "no such service");
  }
  if (first) {
    const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    const auto declared = length ? ParseNumber<std::uint64_t>(length) : std::nullopt;
    if (declared && *declared > ServerLimits::kRequestBytes) {
      return Refuse(connection, kTooLarge, "the request is too long");
    }
    return true;  // for the body
  }
  if (exchange.too_long) return Refuse(connection, kTooLarge, "the request is too long");
  const char* id = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, kApplicationHeader);
  if (!id || id != m_application_id) {
    return Reply(connection, kForbidden, StoreAnswer::Failure("the application id is wrong"));
  }
  unsigned status = kOk;
  const StoreAnswer answer = Answer(exchange.body, AddressOf(connection), status);
  exchange.body = {};
  return Reply(connection, status, answer);
}

StoreAnswer CloudServer::Answer(const std::string& body, const std::string& address, unsigned& status) {
  StoreRequest request;
  try {
    request = ReadRequest(body);
  } catch (const std::exception& error) {
    status = kBadRequest;
    return StoreAnswer::Failure(fmt::format("the request is malformed: {}", error.what()));
  }
  const bool writes = request.operation == StoreOperation::kSave || request.operation == StoreOperation::kDelete;
  if (writes && !Charge(address, body.size())) {
    status = kTooMany;
    return StoreAnswer::Failure("this address has written too much of late; wait a little");
  }
  StoreAnswer answer = m_host.Answer(request, Clock::UtcNow());
  status = answer.Succeeded() ? kOk : kBadRequest;
  return answer;
}

bool CloudServer::Charge(const std::string& address, std::size_t bytes) {
  constexpr auto kBurst = static_cast<double>(ServerLimits::kWriteBurstBytes);
  constexpr auto kRate = static_cast<double>(ServerLimits::kWriteBytesPerSecond);
  const auto now = SteadyClock::now();
  const auto level = [&](const Bucket& bucket) {
    return std::min(kBurst, bucket.bytes + kRate * std::chrono::duration<double>(now - bucket.filled).count());
  };
  if (m_writes.size() > kRememberedAddresses) {
    std::erase_if(m_writes, [&](const auto& entry) { return level(entry.second) >= kBurst; });
  }
  Bucket& bucket = m_writes.try_emplace(address, Bucket{kBurst, now}).first->second;
  bucket = {level(bucket), now};
  if (bucket.bytes < static_cast<double>(bytes)) return false;
  bucket.bytes -= static_cast<double>(bytes);
  return true;
}

}  // namespace vantora
