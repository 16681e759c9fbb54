#include "cloud_server.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <netdb.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <fstream>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <microhttpd.h>

#include "engine/base/text.h"
#include "engine/platform/sqlite.h"
#include "services/host_paths.h"
#include "services/wire_format.h"

namespace vantora {
namespace {

using SteadyClock = std::chrono::steady_clock;

/// A connection that sends nothing for this long, between requests or within one, is closed.
constexpr unsigned kIdleSeconds = 5;
/// How often connections past their time are looked for.
constexpr auto kSweep = std::chrono::milliseconds(200);
/// Enough for a crowd that comes at once to wait for its turn to be taken rather than be turned away by the system.
constexpr int kBacklog = 4096;
/// Files that the server keeps open besides its connections: the listener, the library's epoll, the database and its
/// journal, and a few more for whatever is read now and then.
constexpr int kSpareFiles = 64;
/// After an answer of this length, what the heap held for it is handed back to the system.
constexpr std::size_t kLargeAnswerBytes = 1 << 20;
/// After this many connections have gone since the most that were open, what the heap held for them is handed back.
constexpr std::size_t kTrimAfterConnections = 500;
/// Past this many addresses whose writes or openings are remembered, those that have nothing left to count are
/// forgotten.
constexpr std::size_t kRememberedAddresses = 4096;
/// TLS 1.2 and later only.
constexpr char kTlsPriorities[] = "NORMAL:-VERS-ALL:+VERS-TLS1.3:+VERS-TLS1.2";

/// How long a request waits for the store while another has it, before it is answered 503: the store takes some
/// milliseconds for a request, but a database that another process holds makes it wait for seconds.
constexpr auto kStoreWait = std::chrono::milliseconds(1000);
/// How long the store waits for another process that holds the database before its request is answered 503. The
/// store has one lock for every player, so a request that waits as long as SQLite would (2 s) keeps all of them
/// waiting, and their own answers would be 503 as well.
constexpr int kHeldDatabaseMilliseconds = 100;
/// What a 503 asks the client to wait before it tries again.
constexpr char kRetrySeconds[] = "2";
/// The piece of an answer that the library asks for at a time as it sends it.
constexpr std::size_t kSendBlock = 64 << 10;

enum Status : unsigned {
  kOk = 200,
  kBadRequest = 400,
  kForbidden = 403,
  kNotFound = 404,
  kTooLarge = 413,
  kTooMany = 429,
  kServerError = 500,
  kUnavailable = 503,
  kStorageFull = 507
};

std::string ReadWhole(const std::string& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::runtime_error(fmt::format("cannot read {}", file));
  return {std::istreambuf_iterator(stream), {}};
}

std::string AddressOf(MHD_Connection* connection) {
  const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  return AddressKey(info ? info->client_addr : nullptr);
}

/// About what an answer's text takes: its rows' names, texts and bytes, the bytes twice as they go in hex.
std::size_t RowsLength(const StoreAnswer& answer) {
  std::size_t length = 0;
  for (const DBObject& row : answer.rows) {
    for (const auto& [name, value] : row) {
      length += name.size();
      if (const auto* text = value.As<std::string>()) length += text->size();
      if (const auto* bytes = value.As<Bytes>()) length += 2 * bytes->size();
    }
  }
  return length;
}

std::string Megabytes(std::int64_t bytes) { return fmt::format("{:g} MB", static_cast<double>(bytes) / (1 << 20)); }

/// Raises the process's own limit on open files as far as the system lets it, and returns that limit.
int RaiseFileLimit() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 1024;
  if (files.rlim_cur < files.rlim_max) {
    rlimit raised = files;
    raised.rlim_cur = files.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
  }
  return static_cast<int>(std::min<rlim_t>(files.rlim_cur, INT32_MAX));
}

void PrintHit(std::string hit) {
  std::ranges::replace_if(
      hit, [](char c) { return c < ' ' || c > '~'; }, '?');
  fmt::print("{} {}\n", FormatTime(Clock::UtcNow()), hit);
  std::fflush(stdout);
}

}  // namespace

std::string AddressKey(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address && address->sa_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof(text));
    return text;
  }
  if (!address || address->sa_family != AF_INET6) return text;
  in6_addr bytes = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  if (IN6_IS_ADDR_V4MAPPED(&bytes)) {
    inet_ntop(AF_INET, &bytes.s6_addr[12], text, sizeof(text));
    return text;
  }
  // A host is given a /64 at least, and picks the rest of its addresses as it likes.
  std::fill(std::begin(bytes.s6_addr) + 8, std::end(bytes.s6_addr), 0);
  inet_ntop(AF_INET6, &bytes, text, sizeof(text));
  return std::string(text) + "/64";
}

/// One request, from its first line to its answer.
struct CloudServer::Exchange {
  std::string target;  ///< As sent, with its query.
  std::string body;
  bool started = false;
  bool too_long = false;
  bool answered = false;  ///< Its answer is queued, or it is refused.
};

struct CloudServer::Outgoing {
  static ssize_t Read(void* outgoing, std::uint64_t position, char* into, std::size_t most) {
    auto& self = *static_cast<Outgoing*>(outgoing);
    const std::size_t count = std::min<std::size_t>(most, self.text.size() - position);
    std::copy_n(self.text.data() + position, count, into);
    self.server->Sending(self.connection, static_cast<std::int64_t>(position + count));
    return static_cast<ssize_t>(count);
  }
  static void Free(void* outgoing) {
    const auto* self = static_cast<Outgoing*>(outgoing);
    const bool large = self->text.size() >= kLargeAnswerBytes;
    self->server->m_store.Ledger().Sent(self->address, self->text.size());
    delete self;
    // The heap keeps freed pieces of a large answer for itself, which would leave the server as large as its largest
    // moment for good.
    if (large) malloc_trim(0);
  }

  CloudServer* server;
  MHD_Connection* connection;  ///< Only while the library asks for more of it.
  std::string address;
  std::string text;
};

struct CloudServer::Callbacks {
  static void* Begin(void* server, const char* target, MHD_Connection* connection) {
    auto& self = *static_cast<CloudServer*>(server);
    const std::scoped_lock lock(self.m_lock);
    if (const auto found = self.m_open.find(connection); found != self.m_open.end()) {
      Open& open = found->second;
      open.line = SteadyClock::now();
      open.body = 0;
      if (open.Greeting()) {
        open.greeted = true;
        self.LeaveGreeting(open);
      }
    }
    return new Exchange{target};
  }

  static MHD_Result Handle(void* server, MHD_Connection* connection, const char* path, const char* method, const char*,
                           const char* upload, std::size_t* upload_size, void** exchange) {
    if (!*exchange) *exchange = new Exchange{path};
    Exchange& current = *static_cast<Exchange*>(*exchange);
    if (*upload_size > 0) {
      current.too_long = current.too_long || current.body.size() + *upload_size > ServerLimits::kRequestBytes;
      if (!current.too_long) current.body.append(upload, *upload_size);
      static_cast<CloudServer*>(server)->Received(connection, *upload_size);
      *upload_size = 0;
      return MHD_YES;
    }
    auto& self = *static_cast<CloudServer*>(server);
    // After the head, a call without a body's bytes says that the request is whole: what is left is the server's to
    // do, which may take a while for a long answer, and the answer's to go out.
    if (current.started) self.Answering(connection);
    // Nothing may be thrown through the library's frames, which would end the server.
    bool served = false;
    try {
      served = self.Serve(connection, current, path, method);
    } catch (const std::exception&) {
      current.answered = true;
    }
    if (current.answered) self.Answering(connection);
    return served ? MHD_YES : MHD_NO;
  }

  static void Complete(void* server, MHD_Connection* connection, void** exchange, MHD_RequestTerminationCode) {
    delete static_cast<Exchange*>(*exchange);
    *exchange = nullptr;
    auto& self = *static_cast<CloudServer*>(server);
    const std::scoped_lock lock(self.m_lock);
    if (const auto found = self.m_open.find(connection); found != self.m_open.end()) {
      found->second.since = SteadyClock::now();
      found->second.line.reset();
      found->second.sending.reset();
    }
  }

  static void Notify(void* server, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode change) {
    auto& self = *static_cast<CloudServer*>(server);
    const std::scoped_lock lock(self.m_lock);
    if (change == MHD_CONNECTION_NOTIFY_CLOSED) {
      if (const auto found = self.m_open.find(connection); found != self.m_open.end()) {
        if (found->second.Greeting()) {
          found->second.cut = true;
          self.LeaveGreeting(found->second);
        }
        if (const auto held = self.m_held.find(found->second.address);
            held != self.m_held.end() && --held->second == 0) {
          self.m_held.erase(held);
        }
        self.m_open.erase(found);
      }
    } else if (const MHD_ConnectionInfo* info =
                   MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)) {
      self.Greet(connection, info->connect_fd);
    }
  }

  static MHD_Result Accept(void* server, const sockaddr* address, socklen_t) {
    auto& self = *static_cast<CloudServer*>(server);
    return self.m_store.Ledger().MayOpen(AddressKey(address), SteadyClock::now()) ? MHD_YES : MHD_NO;
  }

  static void Log(void* server, const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof(text), format, arguments);
    auto& self = *static_cast<CloudServer*>(server);
    const std::scoped_lock lock(self.m_log_lock);
    std::string& last = self.m_last_log;
    last = text;
    while (!last.empty() && (last.back() == '\n' || last.back() == '.')) last.pop_back();
  }
};

CloudServer::CloudServer(CloudHost& host, std::string application_id, const std::string& certificate,
                         const std::string& key, ServerLimits limits)
    : m_store(host, limits),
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

  m_connections = std::max(1, std::min(m_limits.connections, RaiseFileLimit() - kSpareFiles));
  m_daemon = MHD_start_daemon(
      MHD_USE_TLS | MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG, 0, &Callbacks::Accept, this, &Callbacks::Handle,
      this, MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::max(1, m_limits.threads)), MHD_OPTION_LISTEN_SOCKET,
      m_listener, MHD_OPTION_HTTPS_MEM_CERT, m_certificate.c_str(), MHD_OPTION_HTTPS_MEM_KEY, m_key.c_str(),
      MHD_OPTION_HTTPS_PRIORITIES, kTlsPriorities, MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(m_connections),
      MHD_OPTION_PER_IP_CONNECTION_LIMIT, static_cast<unsigned>(ServerLimits::kConnectionsPerAddress),
      MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds, MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::Begin, this,
      MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::Complete, this, MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::Notify, this,
      MHD_OPTION_EXTERNAL_LOGGER, &Callbacks::Log, this, MHD_OPTION_END);
  if (!m_daemon) {
    const std::scoped_lock lock(m_log_lock);
    throw std::runtime_error(fmt::format("{} and {} are not a certificate and its key, in PEM form ({})",
                                         m_certificate_file, m_key_file, m_last_log));
  }
  return bound_port;
}

void CloudServer::Run() {
  // A client that goes away while it is answered must not end the server.
  std::signal(SIGPIPE, SIG_IGN);
  // The sweep goes at its own pace: after every turn of the library, as it once went, a crowd that sends a byte a
  // second each made it look at every connection thousands of times a second.
  for (auto next = SteadyClock::now();; std::this_thread::sleep_until(next)) {
    next += kSweep;
    CutOverdue();
  }
}

SteadyClock::time_point CloudServer::Deadline(const Open& open) const {
  const auto whole = open.since + m_limits.request_time;
  const auto from = open.line ? open.line : open.sending;
  if (!from) return whole;
  const std::int64_t bytes = open.line ? open.body : open.sent;
  const auto allowed = std::chrono::duration<double>(static_cast<double>(bytes) / m_limits.least_rate);
  return std::min(whole, *from + m_limits.request_grace + std::chrono::duration_cast<SteadyClock::duration>(allowed));
}

bool CloudServer::Reply(MHD_Connection* connection, unsigned status, std::string body, const char* type,
                        const std::string& address, bool close) {
  m_store.Ledger().Hold(address, body.size());
  return Queue(connection, status, std::move(body), type, address, close);
}

bool CloudServer::Queue(MHD_Connection* connection, unsigned status, std::string body, const char* type,
                        const std::string& address, bool close) {
  const std::size_t size = body.size();
  auto* outgoing = new Outgoing{this, connection, address, std::move(body)};
  MHD_Response* response =
      MHD_create_response_from_callback(size, kSendBlock, &Outgoing::Read, outgoing, &Outgoing::Free);
  if (!response) {
    Outgoing::Free(outgoing);
    return false;
  }
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, type);
  if (close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
  if (status == kUnavailable) MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, kRetrySeconds);
  // Before it is queued, as the library may send all of a short answer, and end its request, before it returns.
  {
    const std::scoped_lock lock(m_lock);
    if (const auto found = m_open.find(connection); found != m_open.end()) {
      found->second.sending = SteadyClock::now();
      found->second.sent = 0;
    }
  }
  const MHD_Result queued = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  return queued == MHD_YES;
}

void CloudServer::Sending(MHD_Connection* connection, std::int64_t sent) {
  const std::scoped_lock lock(m_lock);
  if (const auto found = m_open.find(connection); found != m_open.end()) found->second.sent = sent;
}

void CloudServer::Answering(MHD_Connection* connection) {
  const std::scoped_lock lock(m_lock);
  if (const auto found = m_open.find(connection); found != m_open.end()) found->second.line.reset();
}

void CloudServer::Received(MHD_Connection* connection, std::size_t bytes) {
  const std::scoped_lock lock(m_lock);
  if (const auto found = m_open.find(connection); found != m_open.end()) {
    found->second.body += static_cast<std::int64_t>(bytes);
  }
}

void CloudServer::CutOverdue() {
  const std::scoped_lock lock(m_lock);
  const auto now = SteadyClock::now();
  while (!m_greetings.empty()) {
    const Greeting& oldest = m_greetings.front();
    Open* open = StillGreeting(oldest);
    if (open && now - oldest.since <= m_limits.greeting_time) break;
    if (open) CutLate(*open);
    m_greetings.pop_front();
  }
  for (auto& [connection, open] : m_open) {
    if (now > Deadline(open)) CutLate(open);
  }
  // As with a large answer: the heap would otherwise stay as large as the largest crowd made it.
  m_most_open = std::max(m_most_open, m_open.size());
  if (m_most_open - m_open.size() >= kTrimAfterConnections) {
    malloc_trim(0);
    m_most_open = m_open.size();
  }
}

void CloudServer::CutLate(Open& open) {
  if (open.cut) return;
  Cut(open);
  // Its address may not open as many for a while, so that a client that waits out its time or dribbles its request
  // and comes back at once is held to fewer handshakes than one that is served.
  m_store.Ledger().ClosedLate(open.address, SteadyClock::now());
}

void CloudServer::Cut(Open& open) {
  if (open.cut) return;
  // The library notices at its next turn, and closes the connection as one that the client ended. A socket that
  // cannot be shut down has been ended already, and the library closes it all the same.
  shutdown(open.socket, SHUT_RDWR);
  const bool greeting = open.Greeting();
  open.cut = true;
  if (greeting) LeaveGreeting(open);
}

void CloudServer::Greet(MHD_Connection* connection, int socket) {
  const auto now = SteadyClock::now();
  const Greeting greeting{connection, ++m_serial, now};
  Open& open =
      m_open[connection] = {.socket = socket, .since = now, .serial = m_serial, .address = AddressOf(connection)};
  m_greetings.push_back(greeting);
  ++m_greeting;
  Crowd& crowd = m_crowds[open.address];
  m_largest_crowds.erase({crowd.count, open.address});
  m_largest_crowds.insert({++crowd.count, open.address});
  crowd.greetings.push_back(greeting);
  // The library counts each address on its own, but an IPv6 host has a /64 of them.
  if (++m_held[open.address] > ServerLimits::kConnectionsPerAddress) Cut(open);

  const int share = std::max(1, m_connections * ServerLimits::kGreetingEighths / 8);
  while (m_greeting > share) {
    Open* oldest = MakingWay();
    if (!oldest) break;
    Cut(*oldest);
  }
}

CloudServer::Open* CloudServer::MakingWay() {
  // The oldest of the address that has most in their handshake, if that is more than a game's few: that is a
  // crowd's. Else the oldest of all, which is seldom a player's: a player's handshake takes milliseconds, while a
  // crowd's connections wait for their time to run out. Picking the address with most among crowds of one each would
  // single out the one player who has two under way.
  std::deque<Greeting>* from = &m_greetings;
  if (!m_largest_crowds.empty() && m_largest_crowds.rbegin()->first > ServerLimits::kFewGreetings) {
    from = &m_crowds.at(m_largest_crowds.rbegin()->second).greetings;
  }
  while (!from->empty()) {
    Open* oldest = StillGreeting(from->front());
    from->pop_front();
    if (oldest) return oldest;
  }
  return nullptr;
}

void CloudServer::LeaveGreeting(const Open& open) {
  --m_greeting;
  const auto found = m_crowds.find(open.address);
  if (found == m_crowds.end()) return;
  Crowd& crowd = found->second;
  m_largest_crowds.erase({crowd.count, open.address});
  if (--crowd.count == 0) {
    m_crowds.erase(found);
    return;
  }
  m_largest_crowds.insert({crowd.count, open.address});
  while (!crowd.greetings.empty() && !StillGreeting(crowd.greetings.front())) crowd.greetings.pop_front();
}

CloudServer::Open* CloudServer::StillGreeting(const Greeting& greeting) {
  const auto found = m_open.find(greeting.connection);
  if (found == m_open.end()) return nullptr;
  Open& open = found->second;
  return open.serial == greeting.serial && open.Greeting() ? &open : nullptr;
}

bool CloudServer::Serve(MHD_Connection* connection, Exchange& exchange, const char* path, const char* method) {
  const std::string_view verb = method;
  const std::string_view where = path;
  const std::string address = AddressOf(connection);
  const bool first = !std::exchange(exchange.started, true);
  exchange.answered = true;  // unless it waits for the rest of its request below
  const auto json = [&](unsigned status, const StoreAnswer& answer, bool close = false) {
    return Reply(connection, status, WriteAnswer(answer), "application/json", address, close);
  };
  const auto refuse = [&](unsigned status, const char* reason) {
    return json(status, StoreAnswer::Failure(reason), true);
  };
  if (verb == MHD_HTTP_METHOD_GET) {
    const bool probe = where == kCollectorPath || std::ranges::find(kProbePaths, where) != std::end(kProbePaths);
    if (!probe) return refuse(kNotFound, "no such service");
    // Answered once the request is whole, as a POST is after its body: an answer queued before that closes the
    // connection, and a game would open a new one for each of its analytics hits.
    if (first) {
      exchange.answered = false;
      return true;
    }
    if (where == kCollectorPath) PrintHit(exchange.target);
    return Reply(connection, kOk, std::string(ProbePicture()), "image/gif", address);
  }
  const char* type = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_TYPE);
  const bool form = type && std::string_view(type).starts_with("multipart/form-data");
  if (verb != MHD_HTTP_METHOD_POST || where != kStorePath || form) return refuse(kNotFound, "no such service");
  if (first) {
    const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    const auto declared = length ? ParseNumber<std::uint64_t>(length) : std::nullopt;
    if (declared && *declared > ServerLimits::kRequestBytes) return refuse(kTooLarge, "the request is too long");
    exchange.answered = false;
    return true;  // for the body
  }
  if (exchange.too_long) return refuse(kTooLarge, "the request is too long");
  const char* id = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, kApplicationHeader);
  if (!id || id != m_application_id) return json(kForbidden, StoreAnswer::Failure("the application id is wrong"));
  unsigned status = kOk;
  std::string text = m_store.Answer(exchange.body, address, Clock::UtcNow(), SteadyClock::now(), status);
  exchange.body = {};
  return Queue(connection, status, std::move(text), "application/json", address);
}

/// The host's turn for one request, waited for no longer than `kStoreWait`. Not a timed mutex, whose timed wait the
/// thread sanitizer cannot see, so that it would take each release for one of a lock never taken.
struct StoreGate::StoreTurn {
  explicit StoreTurn(StoreGate& gate) : gate(gate) {
    std::unique_lock lock(gate.m_turn_lock);
    taken = gate.m_turn_free.wait_for(lock, kStoreWait, [&] { return !gate.m_busy; });
    if (taken) gate.m_busy = true;
  }
  ~StoreTurn() {
    if (!taken) return;
    {
      const std::scoped_lock lock(gate.m_turn_lock);
      gate.m_busy = false;
    }
    gate.m_turn_free.notify_one();
  }
  StoreTurn(const StoreTurn&) = delete;
  StoreTurn& operator=(const StoreTurn&) = delete;

  StoreGate& gate;
  bool taken = false;
};

StoreGate::StoreGate(CloudHost& host, const ServerLimits& limits) : m_host(host), m_limits(limits), m_ledger(limits) {
  m_host.Rows().WaitWhileHeld(kHeldDatabaseMilliseconds);
}

std::string StoreGate::Answer(std::string_view body, const std::string& address, UtcTime now, SteadyTime steady,
                              unsigned& status) {
  const auto refuse = [&](unsigned refusal, std::string reason) {
    status = refusal;
    std::string text = WriteAnswer(StoreAnswer::Failure(std::move(reason)));
    m_ledger.Hold(address, text.size());
    return text;
  };
  StoreRequest request;
  try {
    request = ReadRequest(body);
  } catch (const std::exception& error) {
    return refuse(kBadRequest, fmt::format("the request is malformed: {}", error.what()));
  }
  const bool writes = request.operation == StoreOperation::kSave || request.operation == StoreOperation::kDelete;
  if (!writes && !m_ledger.MayRead(address, steady)) {
    return refuse(kTooMany, "this address has read too much of late; wait a little");
  }
  StoreAnswer answer;
  {
    const StoreTurn turn(*this);
    if (!turn.taken) return refuse(kUnavailable, "the store is busy; try again in a moment");
    // What the store throws here is its own fault, never the client's.
    try {
      answer = Perform(request, body.size(), address, now, steady, status);
    } catch (const SqlError& error) {
      const SqlFault cause = error.Fault();
      return refuse(cause == SqlFault::kHeld     ? kUnavailable
                    : cause == SqlFault::kNoRoom ? kStorageFull
                                                 : kServerError,
                    error.what());
    } catch (const std::exception& error) {
      return refuse(kServerError, error.what());
    }
  }
  const std::size_t length = RowsLength(answer);
  // A read costs its address its bytes as soon as they are known, and even when they cannot go, as it asked for the
  // work: the next of a crowd's reads from the same address is then refused before the store reads its rows.
  if (!writes) m_ledger.ChargeRead(address, length, steady);
  // Room among the answers not yet sent is taken before the text is written, so that one that cannot go is never
  // written: a crowd that asks for long answers and takes none would otherwise have the server write each of them.
  switch (m_ledger.HoldUnsent(address, length)) {
    case kTooMany:
      return refuse(kTooMany, "this address has too many answers still to take; read them before asking for more");
    case kUnavailable:
      return refuse(kUnavailable, "the server has too many answers still to send; try again in a moment");
    default: break;
  }
  // Written once the store is free for others, as writing a long answer takes longer than reading its rows.
  std::string text;
  try {
    text = WriteAnswer(std::exchange(answer, {}));
  } catch (const std::exception& error) {
    m_ledger.Sent(address, length);
    return refuse(kServerError, error.what());
  }
  // What is counted from now on is the text itself.
  m_ledger.Sent(address, length);
  m_ledger.Hold(address, text.size());
  return text;
}

StoreAnswer StoreGate::Perform(const StoreRequest& request, std::size_t bytes, const std::string& address, UtcTime now,
                               SteadyTime steady, unsigned& status) {
  // Deletes still go, since they are the way out of it.
  if (request.operation == StoreOperation::kSave &&
      m_host.Rows().StoredBytes() + static_cast<std::int64_t>(bytes) > m_limits.stored_bytes) {
    status = kStorageFull;
    return StoreAnswer::Failure(fmt::format("the store is full, at {}; it takes nothing more until rows are deleted",
                                            Megabytes(m_limits.stored_bytes)));
  }
  if (request.operation == StoreOperation::kSave || request.operation == StoreOperation::kDelete) {
    if (std::string refusal = m_ledger.ChargeWrite(address, bytes, now, steady, status); !refusal.empty()) {
      return StoreAnswer::Failure(std::move(refusal));
    }
  }
  HostFault fault = HostFault::kNone;
  StoreAnswer answer = m_host.Answer(request, now, &fault);
  switch (fault) {
    case HostFault::kNone: status = kOk; break;
    case HostFault::kRefused: status = kBadRequest; break;
    case HostFault::kBusy: status = kUnavailable; break;
    case HostFault::kFull: status = kStorageFull; break;
    case HostFault::kBroken: status = kServerError; break;
  }
  return answer;
}

double& AddressLedger::Bucket::Fill(double burst, double rate, SteadyTime now) {
  left = std::min(burst, left + rate * std::max(0.0, std::chrono::duration<double>(now - filled).count()));
  filled = std::max(filled, now);
  return left;
}

AddressLedger::Account& AddressLedger::Of(const std::string& address, SteadyTime now) {
  // An address that has written today is remembered until tomorrow, or its day's count would start afresh. When
  // little can be forgotten, the next look waits until there are twice as many, so that a request costs no more
  // than a few steps on average.
  if (m_accounts.size() > m_forget_past) {
    const auto full = [&](Bucket bucket, double burst, double rate) { return bucket.Fill(burst, rate, now) >= burst; };
    std::erase_if(m_accounts, [&](const auto& entry) {
      const Account& account = entry.second;
      return account.unsent == 0 && (account.written_today == 0 || account.day != m_today) &&
             full(account.openings, ServerLimits::kOpeningBurst, ServerLimits::kOpeningsPerSecond) &&
             full(account.written, ServerLimits::kWriteBurstBytes, ServerLimits::kWriteBytesPerSecond) &&
             full(account.reads, ServerLimits::kReadBurst, ServerLimits::kReadsPerSecond) &&
             full(account.read_bytes, ServerLimits::kReadBurstBytes, ServerLimits::kReadBytesPerSecond);
    });
    m_forget_past = std::max(kRememberedAddresses, 2 * m_accounts.size());
  }
  const auto found = m_accounts.find(address);
  if (found != m_accounts.end()) return found->second;
  const auto full = [&](double burst) { return Bucket{burst, now}; };
  return m_accounts
      .emplace(address, Account{.openings = full(ServerLimits::kOpeningBurst),
                                .written = full(ServerLimits::kWriteBurstBytes),
                                .reads = full(ServerLimits::kReadBurst),
                                .read_bytes = full(ServerLimits::kReadBurstBytes)})
      .first->second;
}

bool AddressLedger::MayOpen(const std::string& address, SteadyTime now) {
  const std::scoped_lock lock(m_lock);
  double& left = Of(address, now).openings.Fill(ServerLimits::kOpeningBurst, ServerLimits::kOpeningsPerSecond, now);
  if (left < 1) return false;
  left -= 1;
  return true;
}

void AddressLedger::ClosedLate(const std::string& address, SteadyTime now) {
  const std::scoped_lock lock(m_lock);
  // Filled first, or the next opening would fill it past what it owes, and a full bucket would forget the debt.
  double& left = Of(address, now).openings.Fill(ServerLimits::kOpeningBurst, ServerLimits::kOpeningsPerSecond, now);
  left = std::max(left - ServerLimits::kOpeningsPerLateClose, -ServerLimits::kOpeningBurst);
}

bool AddressLedger::MayRead(const std::string& address, SteadyTime now) {
  const std::scoped_lock lock(m_lock);
  Account& account = Of(address, now);
  double& reads = account.reads.Fill(ServerLimits::kReadBurst, ServerLimits::kReadsPerSecond, now);
  // The bytes of an answer are known only once it is read, so an address may owe some for a while.
  if (reads < 1 ||
      account.read_bytes.Fill(ServerLimits::kReadBurstBytes, ServerLimits::kReadBytesPerSecond, now) <= 0) {
    return false;
  }
  reads -= 1;
  return true;
}

void AddressLedger::ChargeRead(const std::string& address, std::size_t bytes, SteadyTime now) {
  const std::scoped_lock lock(m_lock);
  double& left =
      Of(address, now).read_bytes.Fill(ServerLimits::kReadBurstBytes, ServerLimits::kReadBytesPerSecond, now);
  left = std::max(left - static_cast<double>(bytes), -static_cast<double>(ServerLimits::kReadBurstBytes));
}

unsigned AddressLedger::HoldUnsent(const std::string& address, std::size_t bytes) {
  const std::scoped_lock lock(m_lock);
  Account& account = Of(address, std::chrono::steady_clock::now());
  if (bytes > ServerLimits::kShortAnswerBytes) {
    if (account.unsent + bytes > ServerLimits::kUnsentBytesPerAddress) return kTooMany;
    if (m_unsent + bytes > ServerLimits::kUnsentBytes) return kUnavailable;
  }
  account.unsent += bytes;
  m_unsent += bytes;
  return 0;
}

void AddressLedger::Hold(const std::string& address, std::size_t bytes) {
  const std::scoped_lock lock(m_lock);
  Of(address, std::chrono::steady_clock::now()).unsent += bytes;
  m_unsent += bytes;
}

void AddressLedger::Sent(const std::string& address, std::size_t bytes) {
  const std::scoped_lock lock(m_lock);
  m_unsent -= std::min(m_unsent, bytes);
  if (const auto found = m_accounts.find(address); found != m_accounts.end()) {
    found->second.unsent -= std::min(found->second.unsent, bytes);
  }
}

std::string AddressLedger::ChargeWrite(const std::string& address, std::size_t bytes, UtcTime now, SteadyTime steady,
                                       unsigned& status) {
  const UtcTime today = StartOfDay(now);
  const std::scoped_lock lock(m_lock);
  m_today = std::max(m_today, today);
  Account& account = Of(address, steady);
  double& left = account.written.Fill(ServerLimits::kWriteBurstBytes, ServerLimits::kWriteBytesPerSecond, steady);
  if (account.day != today) account.written_today = 0;
  account.day = today;
  status = kTooMany;
  if (account.written_today + static_cast<std::int64_t>(bytes) > m_limits.daily_bytes) {
    return fmt::format("this address has written {} today, as much as it may in a day; wait until tomorrow (UTC)",
                       Megabytes(m_limits.daily_bytes));
  }
  if (left < static_cast<double>(bytes)) return "this address has written too much of late; wait a little";
  left -= static_cast<double>(bytes);
  account.written_today += static_cast<std::int64_t>(bytes);
  status = kOk;
  return {};
}

}  // namespace vantora
