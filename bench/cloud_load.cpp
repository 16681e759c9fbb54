// Puts a `vantora-cloud` under load on loopback, and prints what it measured: how long ordinary requests wait while
// idle, slow or dribbling clients hold connections or a flood of handshakes comes, the server's processor time
// meanwhile, and its memory while it answers the largest reads and a while after.
//   build/bin/vantora-cloud-load [--cloud build/bin/vantora-cloud] [--after 60] [--key ec|rsa]
//       [--phase all|idle|slow|reads|flood|dribble|read-flood|takers]
// Every client sends only to 127.0.0.1, from addresses of 127.0.0.0/8, and each phase ends by itself.
#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/ssl.h>
#include <CLI/CLI.hpp>

#include "services/cloud_host.h"
#include "services/host_paths.h"
#include "services/wire_format.h"
#include "support/loopback_crowd.h"
#include "support/temporary_folder.h"

namespace vantora {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr int kSlowClients = 100;
/// As the testers' slow clients did: a byte every three seconds.
constexpr auto kSlowBeat = 3s;
/// Longer than the server's deadline for a request, so that the end of it shows.
constexpr auto kSlowHold = 26s;
constexpr auto kRequestGap = 500ms;
constexpr int kParallelReads = 8;
/// What the reads ask for: whole photo rows, as many as fit in the longest answer.
constexpr int kPhotos = 600;
constexpr std::size_t kPhotoBytes = StoreLimits::kPhotoBytes - 1024;
constexpr int kLargestRead = static_cast<int>(StoreLimits::kAnswerBytes / (2 * kPhotoBytes + 100));
constexpr auto kIdleHold = 30s;
/// The head of a TLS record of 512 bytes, which the server waits for whole.
constexpr std::string_view kLongRecordHead("\x16\x03\x01\x02\x00", 5);
/// How long the ordinary requests are measured for beside the dribblers and the floods.
constexpr auto kAttackHold = 40s;
/// The dribblers send a byte of their head or their body this often.
constexpr auto kDribbleBeat = 1s;
/// A dribbler that the server closed is opened again at once, but not more often than this, so that one that is
/// refused as it comes does not spin.
constexpr auto kReopenGap = 100ms;
constexpr int kFloodThreads = 12;
/// Of each of the four addresses that flood the server with reads of the longest answer, and for how long.
constexpr int kFloodReaders = 24;
constexpr auto kReadFloodHold = 23s;
/// Connections that ask for the longest answer and never read, from so many addresses, and how long they are watched.
constexpr int kTakers = 200;
constexpr int kTakerAddresses = 10;
constexpr auto kTakersHold = 25s;
constexpr int kDribbleThreads = 8;

/// The `count` addresses from `first` on, of 127.0.0.0/8, each host part from 1 to 250.
std::vector<std::string> Addresses(int first, int count) {
  std::vector<std::string> addresses;
  for (int i = 0; i < count; ++i) addresses.push_back(fmt::format("127.0.{}.{}", first + i / 250, 1 + i % 250));
  return addresses;
}

/// Processor seconds that a process has spent so far, its own and the system's for it.
double ProcessorSeconds(pid_t process) {
  std::ifstream stat(fmt::format("/proc/{}/stat", process));
  std::string text((std::istreambuf_iterator(stat)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string LoadAverage() {
  std::ifstream load("/proc/loadavg");
  std::string first;
  load >> first;
  return first;
}

double Seconds(SteadyClock::duration duration) { return std::chrono::duration<double>(duration).count(); }

/// Resident megabytes of a process, now and at most so far.
std::pair<double, double> Memory(pid_t process) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  double now = 0;
  double peak = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) now = std::stod(line.substr(6)) / 1024;
    if (line.starts_with("VmHWM:")) peak = std::stod(line.substr(6)) / 1024;
  }
  return {now, peak};
}

class Server {
 public:
  /// `threads` empty leaves the server's own number.
  Server(const std::string& program, const std::string& folder, const std::string& key, const std::string& threads)
      : m_folder(folder) {
    const char* kind = key == "rsa" ? "rsa:2048" : "ec -pkeyopt ec_paramgen_curve:P-256";
    std::system(fmt::format("cd {} && openssl req -x509 -newkey {} -nodes -subj /CN=load "
                            "-addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem 2>/dev/null",
                            folder, kind)
                    .c_str());
    m_process = fork();
    // Without a process, the kill that ends it would take -1 and end every process of the user.
    if (m_process == -1) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (m_process == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (chdir(folder.c_str()) == 0) {
        dup2(creat("output", 0600), STDOUT_FILENO);
        if (threads.empty()) {
          execl(program.c_str(), program.c_str(), "--db", "cloud.db", "--cert", "cert.pem", "--key", "key.pem",
                "--port", "0", nullptr);
        } else {
          execl(program.c_str(), program.c_str(), "--db", "cloud.db", "--cert", "cert.pem", "--key", "key.pem",
                "--port", "0", "--threads", threads.c_str(), nullptr);
        }
      }
      _exit(1);
    }
    for (std::string line; (line = Output()).find('\n') == line.npos; std::this_thread::sleep_for(10ms)) {
      if (waitpid(m_process, nullptr, WNOHANG) != 0) throw std::runtime_error("the server did not start");
    }
    const std::string output = Output();
    const std::string line = output.substr(0, output.find('\n'));
    port = std::stoi(line.substr(line.rfind(':') + 1));
  }
  ~Server() {
    kill(m_process, SIGKILL);
    waitpid(m_process, nullptr, 0);
  }

  std::string Output() const {
    std::ifstream file(m_folder + "/output");
    return {std::istreambuf_iterator(file), {}};
  }
  pid_t Process() const { return m_process; }
  std::string Certificate() const { return m_folder + "/cert.pem"; }

  int port = 0;

 private:
  std::string m_folder;
  pid_t m_process;
};

struct Reply {
  long status = 0;
  std::size_t bytes = 0;
  double seconds = 0;
};

std::size_t Discard(char*, std::size_t, std::size_t count, void* total) {
  *static_cast<std::size_t*>(total) += count;
  return count;
}

/// One request of the game's kind, on a connection of its own; a body makes it a store request.
Reply Ask(const Server& server, const std::string& body, long timeout_ms = 10000, const std::string& from = {}) {
  const std::string certificate = server.Certificate();
  CURL* handle = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, fmt::format("{}: vantora", kApplicationHeader).c_str());
  const std::string path = body.empty() ? kProbePaths[0] : kStorePath;
  const std::string address = fmt::format("https://127.0.0.1:{}{}", server.port, path);
  Reply reply;
  const std::string interface = "host!" + from;
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  if (!from.empty()) curl_easy_setopt(handle, CURLOPT_INTERFACE, interface.c_str());
  curl_easy_setopt(handle, CURLOPT_CAINFO, certificate.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout_ms);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply.bytes);
  if (!body.empty()) {
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
  }
  const auto start = SteadyClock::now();
  if (curl_easy_perform(handle) == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply.status);
  reply.seconds = Seconds(SteadyClock::now() - start);
  curl_slist_free_all(headers);
  curl_easy_cleanup(handle);
  return reply;
}

/// Clients that start a handshake and go on with it a byte now and then. They connect without waiting.
class SlowClients {
 public:
  SlowClients(int port, const std::vector<std::string>& addresses) {
    for (int i = 0; i < kSlowClients; ++i) {
      const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      sockaddr_in address{.sin_family = AF_INET};
      inet_pton(AF_INET, addresses[i % addresses.size()].c_str(), &address.sin_addr);
      bind(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
      address.sin_port = htons(port);
      inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
      connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
      m_clients.push_back(client);
    }
    m_thread = std::thread([this] {
      const auto end = SteadyClock::now() + kSlowHold;
      for (bool first = true; !m_stopping && SteadyClock::now() < end; first = false) {
        for (const int client : m_clients) {
          const std::string_view next = first ? kLongRecordHead : "x";
          send(client, next.data(), next.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        for (auto wake = SteadyClock::now() + kSlowBeat; !m_stopping && SteadyClock::now() < wake;) {
          std::this_thread::sleep_for(50ms);
        }
      }
    });
  }
  ~SlowClients() {
    m_stopping = true;
    m_thread.join();
    for (const int client : m_clients) close(client);
  }

  /// Those that the server has not closed.
  int Open() const {
    int open = 0;
    for (const int client : m_clients) {
      char byte;
      const long got = recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
      open += got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return open;
  }

 private:
  std::vector<int> m_clients;
  std::atomic<bool> m_stopping = false;
  std::thread m_thread;
};

/// Clients that get through their handshake, send the first line of a request and then a byte of its head, or of its
/// body, each `kDribbleBeat`. Each that the server closes is opened again, as an attacker would. A few threads drive
/// them, each its share without blocking: one alone could not get through their handshakes as fast as the server.
class Dribblers {
 public:
  Dribblers(int port, int count, const std::vector<std::string>& addresses) : m_port(port) {
    m_context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
    for (int i = 0; i < count; ++i) m_clients.push_back({.from = addresses[i % addresses.size()], .body = i % 2 == 1});
    for (int t = 0; t < kDribbleThreads; ++t) {
      m_threads.emplace_back(
          [this, t, count] { Drive(count * t / kDribbleThreads, count * (t + 1) / kDribbleThreads); });
    }
  }
  ~Dribblers() {
    m_stopping = true;
    for (std::thread& thread : m_threads) thread.join();
    for (Client& client : m_clients) Close(client);
    SSL_CTX_free(m_context);
  }

  /// Those through their handshake now.
  std::atomic<int> dribbling = 0;
  std::atomic<int> reopened = 0;

 private:
  struct Client {
    std::string from;
    bool body;  ///< Dribbles its body rather than its head.
    int socket = -1;
    SSL* tls = nullptr;
    bool started = false;  ///< Through its handshake, and its start sent.
    SteadyClock::time_point next{};
  };

  void Open(Client& client) {
    client.socket = ConnectFrom(client.from, m_port);
    client.tls = SSL_new(m_context);
    SSL_set_fd(client.tls, client.socket);
    SSL_set_connect_state(client.tls);
    client.started = false;
  }
  void Close(Client& client) {
    if (client.tls) SSL_free(client.tls);
    if (client.socket >= 0) close(client.socket);
    client.tls = nullptr;
    client.socket = -1;
    if (client.started) --dribbling;
    client.started = false;
  }
  /// False if the server has closed it.
  bool Step(Client& client, short events, SteadyClock::time_point now) {
    if (!client.started) {
      const int done = SSL_do_handshake(client.tls);
      if (done != 1) {
        const int error = SSL_get_error(client.tls, done);
        return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
      }
      const std::string start =
          client.body
              ? fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}: vantora\r\nContent-Length: 100000\r\n\r\n",
                            kStorePath, kApplicationHeader)
              : fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n", kStorePath);
      if (SSL_write(client.tls, start.data(), static_cast<int>(start.size())) <= 0) return false;
      client.started = true;
      ++dribbling;
      client.next = now + kDribbleBeat;
      return true;
    }
    if (events & (POLLHUP | POLLERR | POLLRDHUP)) return false;
    if (events & POLLIN) {
      // What comes after the handshake, such as a session ticket, or the server's word that it closes.
      char bytes[512];
      const int got = SSL_read(client.tls, bytes, sizeof(bytes));
      if (got <= 0 && SSL_get_error(client.tls, got) != SSL_ERROR_WANT_READ) return false;
    }
    if (now >= client.next) {
      client.next = now + kDribbleBeat;
      const char* byte = client.body ? "x" : "X";
      if (SSL_write(client.tls, byte, 1) <= 0) return false;
    }
    return true;
  }
  /// Those from `first` to before `end`.
  void Drive(std::size_t first, std::size_t end) {
    std::vector<pollfd> watched;
    std::vector<SteadyClock::time_point> closed_at(m_clients.size());
    while (!m_stopping) {
      const auto now = SteadyClock::now();
      watched.clear();
      for (std::size_t i = first; i < end; ++i) {
        Client& client = m_clients[i];
        if (client.socket < 0 && now - closed_at[i] >= kReopenGap) {
          Open(client);
          reopened += closed_at[i] != SteadyClock::time_point{};
        }
        // Before its first step, a connection waits to be writable: that is when it has connected.
        const short wanted = client.socket < 0           ? 0
                             : client.started            ? POLLIN | POLLRDHUP
                             : SSL_want_read(client.tls) ? POLLIN
                                                         : POLLOUT;
        watched.push_back({client.socket, wanted, 0});
      }
      poll(watched.data(), watched.size(), 50);
      const auto after = SteadyClock::now();
      for (std::size_t i = first; i < end; ++i) {
        Client& client = m_clients[i];
        const short events = watched[i - first].revents;
        if (client.socket < 0 || (events == 0 && (!client.started || after < client.next))) continue;
        if (!Step(client, events, after)) {
          Close(client);
          closed_at[i] = after;
        }
      }
    }
  }

  int m_port;
  SSL_CTX* m_context;
  std::vector<Client> m_clients;
  std::atomic<bool> m_stopping = false;
  std::vector<std::thread> m_threads;
};

/// Full handshakes, each on a connection of its own that closes as soon as it is through, from `addresses` in turn,
/// `rate` a second in all. Each thread waits for its handshake, so there are enough of them for the rate to hold on a
/// busy machine; it prints how many it made.
class HandshakeFlood {
 public:
  HandshakeFlood(int port, double rate, const std::vector<std::string>& addresses) {
    m_context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(m_context, SSL_VERIFY_NONE, nullptr);
    const auto gap = std::chrono::duration<double>(kFloodThreads / rate);
    for (int t = 0; t < kFloodThreads; ++t) {
      m_threads.emplace_back([this, t, gap, port, addresses] {
        auto next = SteadyClock::now();
        for (std::size_t i = t; !m_stopping; i += kFloodThreads) {
          next += std::chrono::duration_cast<SteadyClock::duration>(gap);
          std::this_thread::sleep_until(next);
          const int client = ConnectFrom(addresses[i % addresses.size()], port, true);
          SSL* tls = SSL_new(m_context);
          SSL_set_fd(tls, client);
          (SSL_connect(tls) == 1 ? shaken : refused)++;
          SSL_free(tls);
          close(client);
        }
      });
    }
  }
  ~HandshakeFlood() {
    m_stopping = true;
    for (std::thread& thread : m_threads) thread.join();
    SSL_CTX_free(m_context);
  }

  std::atomic<int> shaken = 0;
  std::atomic<int> refused = 0;

 private:
  SSL_CTX* m_context;
  std::atomic<bool> m_stopping = false;
  std::vector<std::thread> m_threads;
};

/// Probes and counts, one after another with a pause between, for `length`.
void MeasureOrdinary(
    const Server& server, SteadyClock::duration length, long timeout_ms,
    const std::function<void()>& meanwhile = [] {}) {
  const std::string count = WriteRequest(StoreRequest::Count(Query(kPlayerInfoClass)));
  std::vector<double> waits;
  int failed = 0;
  const auto start = SteadyClock::now();
  while (SteadyClock::now() - start < length) {
    for (const std::string& body : {std::string(), count}) {
      const Reply reply = Ask(server, body, timeout_ms);
      failed += reply.status != 200;
      waits.push_back(reply.seconds);
      meanwhile();
    }
    std::this_thread::sleep_for(kRequestGap);
  }
  std::ranges::sort(waits);
  fmt::print(
      "  {} ordinary requests (probes and counts), {} failed, {} waited over 1 s; wait median {:.3f} s, 90th "
      "percentile "
      "{:.3f} s, at most {:.3f} s\n",
      waits.size(), failed, std::ranges::count_if(waits, [](double wait) { return wait > 1; }), waits[waits.size() / 2],
      waits[waits.size() * 9 / 10], waits.back());
}

/// Connections that never send a byte, from as many addresses; by default each a few under the server's limit for one.
struct IdleLoad {
  int clients = 2000;
  int addresses = 240;
};

/// Dribblers from as many addresses, and a flood of handshakes from as many more; either may be none.
struct Attack {
  int dribblers = 2040;
  int dribbler_addresses = 240;
  double flood_rate = 170;
  int flood_addresses = 800;
};

void MeasureAttack(const Server& server, const Attack& attack, const char* label) {
  const double processor_before = ProcessorSeconds(server.Process());
  const auto start = SteadyClock::now();
  std::optional<Dribblers> dribblers;
  if (attack.dribblers > 0) dribblers.emplace(server.port, attack.dribblers, Addresses(2, attack.dribbler_addresses));
  std::optional<HandshakeFlood> flood;
  if (attack.flood_rate > 0) flood.emplace(server.port, attack.flood_rate, Addresses(10, attack.flood_addresses));
  std::this_thread::sleep_for(5s);
  fmt::print(
      "{}: {} dribblers from {} addresses ({} through their handshake after 5 s), {:g} handshakes a second from "
      "{} addresses; load average {}\n",
      label, attack.dribblers, attack.dribbler_addresses, dribblers ? dribblers->dribbling.load() : 0,
      attack.flood_rate, attack.flood_addresses, LoadAverage());
  int most = 0;
  MeasureOrdinary(server, kAttackHold, 10000,
                  [&] { most = std::max(most, dribblers ? dribblers->dribbling.load() : 0); });
  const double seconds = Seconds(SteadyClock::now() - start);
  fmt::print("  server's processor time {:.1f} s in {:.0f} s", ProcessorSeconds(server.Process()) - processor_before,
             seconds);
  if (dribblers)
    fmt::print("; dribblers reopened {} times, at most {} dribbling at once", dribblers->reopened.load(), most);
  if (flood) fmt::print("; handshakes through {}, refused {}", flood->shaken.load(), flood->refused.load());
  fmt::print("; load average {}\n", LoadAverage());
}

void MeasureIdle(const Server& server, const IdleLoad& load, int seconds_after) {
  double highest = Memory(server.Process()).first;
  fmt::print("idle connections: memory before {:.0f} MB\n", highest);
  {
    std::vector<std::string> addresses;
    for (int i = 0; i < load.addresses; ++i) addresses.push_back(fmt::format("127.0.1.{}", 1 + i));
    const IdleCrowd idle(server.port, load.clients, addresses);
    std::this_thread::sleep_for(2s);
    fmt::print("{} plain connections that never start TLS, from {} addresses, opened again as they are closed\n",
               load.clients, load.addresses);
    MeasureOrdinary(server, kIdleHold, 30000, [&] { highest = std::max(highest, Memory(server.Process()).first); });
    fmt::print("  reopened {} times; server at most {:.0f} MB meanwhile\n", idle.reopened.load(), highest);
  }
  std::this_thread::sleep_for(std::chrono::seconds(seconds_after));
  fmt::print("  memory {} s after they went: {:.0f} MB\n", seconds_after, Memory(server.Process()).first);
}

void MeasureWaits(const Server& server, const std::vector<std::string>& addresses, const char* label) {
  const SlowClients slow(server.port, addresses);
  std::this_thread::sleep_for(1s);
  fmt::print("{}: {} slow clients, {} of them held open after 1 s\n", label, kSlowClients, slow.Open());
  const auto start = SteadyClock::now();
  MeasureOrdinary(server, kSlowHold - 2s, 4000);
  fmt::print("  slow clients still open after {:.0f} s: {}\n", Seconds(SteadyClock::now() - start) + 1, slow.Open());
}

void MeasureMemory(const Server& server, int seconds_after) {
  const auto parallel_reads = [&](const std::string& body) {
    std::atomic<int> running = kParallelReads;
    std::vector<Reply> replies(kParallelReads);
    std::vector<std::thread> readers;
    for (int i = 0; i < kParallelReads; ++i) {
      readers.emplace_back([&, i] {
        // Each from an address of its own, as each may have only a few such answers on their way at once.
        replies[i] = Ask(server, body, 60000, fmt::format("127.0.5.{}", 1 + i));
        --running;
      });
    }
    double highest = 0;
    while (running > 0) {
      highest = std::max(highest, Memory(server.Process()).first);
      std::this_thread::sleep_for(20ms);
    }
    for (std::thread& reader : readers) reader.join();
    return std::pair(replies, highest);
  };

  fmt::print("memory before the reads: {:.0f} MB\n", Memory(server.Process()).first);
  const std::string largest = WriteRequest(StoreRequest::Find(Query(kPlayerPhotoClass).Limit(kLargestRead)));
  const auto [replies, highest] = parallel_reads(largest);
  fmt::print(
      "{} parallel reads of {} photos each: status {}, {:.1f} MB each, {:.2f} s at most; server at most {:.0f} MB "
      "while they ran\n",
      kParallelReads, kLargestRead, replies[0].status, replies[0].bytes / 1048576.0,
      std::ranges::max(replies, {}, &Reply::seconds).seconds, highest);
  const std::string whole = WriteRequest(StoreRequest::Find(Query(kPlayerPhotoClass)));
  const auto [refused, refused_highest] = parallel_reads(whole);
  fmt::print(
      "{} parallel reads of the whole class ({} rows, limit -1): status {}, {:.2f} s at most; server at most {:.0f} "
      "MB while they ran\n",
      kParallelReads, kPhotos, refused[0].status, std::ranges::max(refused, {}, &Reply::seconds).seconds,
      refused_highest);
  fmt::print("memory just after: {:.0f} MB\n", Memory(server.Process()).first);
  std::this_thread::sleep_for(std::chrono::seconds(seconds_after));
  const auto [now, peak] = Memory(server.Process());
  fmt::print("memory {} s after: {:.0f} MB (highest of the whole run {:.0f} MB)\n", seconds_after, now, peak);
}

/// Readers that ask for the longest answer again and again, each on a connection that it keeps, from `addresses`,
/// `per_address` of them each, for `length`. After a refusal each waits a little, so that the load stays the reads'.
class ReadFlood {
 public:
  ReadFlood(const Server& server, const std::vector<std::string>& addresses, int per_address,
            SteadyClock::duration length) {
    const std::string body = WriteRequest(StoreRequest::Find(Query(kPlayerPhotoClass).Limit(kLargestRead)));
    const auto end = SteadyClock::now() + length;
    for (const std::string& from : addresses) {
      for (int i = 0; i < per_address; ++i) {
        m_threads.emplace_back([this, &server, body, from, end] { Read(server, body, from, end); });
      }
    }
  }
  ~ReadFlood() {
    for (std::thread& thread : m_threads) thread.join();
  }

  std::atomic<std::int64_t> bytes = 0;
  std::atomic<int> answered = 0;
  std::atomic<int> refused = 0;

 private:
  void Read(const Server& server, const std::string& body, const std::string& from, SteadyClock::time_point end) {
    const std::string certificate = server.Certificate();
    const std::string address = fmt::format("https://127.0.0.1:{}{}", server.port, kStorePath);
    const std::string interface = "host!" + from;
    CURL* handle = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, fmt::format("{}: vantora", kApplicationHeader).c_str());
    std::size_t received = 0;
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_INTERFACE, interface.c_str());
    curl_easy_setopt(handle, CURLOPT_CAINFO, certificate.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 20000L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    while (SteadyClock::now() < end) {
      received = 0;
      long status = 0;
      if (curl_easy_perform(handle) == CURLE_OK) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
      bytes += static_cast<std::int64_t>(received);
      if (status == 200) {
        ++answered;
      } else {
        ++refused;
        std::this_thread::sleep_for(kRefusedGap);
      }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
  }

  static constexpr auto kRefusedGap = 20ms;
  std::vector<std::thread> m_threads;
};

void MeasureReadFlood(const Server& server) {
  const std::vector<std::string> addresses = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
  const double processor_before = ProcessorSeconds(server.Process());
  {
    const ReadFlood flood(server, addresses, kFloodReaders, kReadFloodHold);
    std::this_thread::sleep_for(1s);
    fmt::print(
        "a flood of reads: {} connections from each of {} addresses, each asking for {} photos again and again\n",
        kFloodReaders, addresses.size(), kLargestRead);
    MeasureOrdinary(server, kReadFloodHold - 3s, 10000);
    // The destructor waits for the readers to end, so the figures are read while they go on.
    fmt::print(
        "  in the first {:.0f} s: {} long answers given ({:.0f} MB), {} refused; server's processor time {:.1f} s\n",
        Seconds(kReadFloodHold) - 2, flood.answered.load(), flood.bytes.load() / 1048576.0, flood.refused.load(),
        ProcessorSeconds(server.Process()) - processor_before);
  }
}

/// Connections that ask for the longest answer and never read any of it.
void MeasureTakersOfNothing(const Server& server) {
  SSL_CTX* context = SSL_CTX_new(TLS_client_method());
  SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
  const std::string find = WriteRequest(StoreRequest::Find(Query(kPlayerPhotoClass).Limit(kLargestRead)));
  const std::string request =
      fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}: vantora\r\nContent-Length: {}\r\n\r\n{}", kStorePath,
                  kApplicationHeader, find.size(), find);
  const double before = Memory(server.Process()).first;
  std::vector<std::pair<int, SSL*>> takers;
  int asked = 0;
  for (int i = 0; i < kTakers; ++i) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const int small = 4096;
    setsockopt(client, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    sockaddr_in address{.sin_family = AF_INET};
    const std::string from = fmt::format("127.0.4.{}", 1 + i % kTakerAddresses);
    inet_pton(AF_INET, from.c_str(), &address.sin_addr);
    bind(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    address.sin_port = htons(server.port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    SSL* tls = SSL_new(context);
    SSL_set_fd(tls, client);
    if (SSL_connect(tls) == 1 && SSL_write(tls, request.data(), static_cast<int>(request.size())) > 0) ++asked;
    takers.push_back({client, tls});
  }
  fmt::print("{} connections from {} addresses that ask for {} photos and never read; {} got their request in\n",
             kTakers, kTakerAddresses, kLargestRead, asked);
  double highest = before;
  const auto start = SteadyClock::now();
  while (SteadyClock::now() - start < kTakersHold) {
    highest = std::max(highest, Memory(server.Process()).first);
    std::this_thread::sleep_for(100ms);
  }
  // What each was answered, from the first bytes that came, if any did.
  std::map<std::string, int> statuses;
  for (const auto& [client, tls] : takers) {
    char head[64] = "";
    pollfd ready{client, POLLIN, 0};
    const int got = SSL_pending(tls) > 0 || poll(&ready, 1, 0) > 0 ? SSL_read(tls, head, sizeof(head) - 1) : 0;
    const std::string_view text(head, std::max(got, 0));
    ++statuses[got > 0 ? std::string(text.substr(9, 3)) : "nothing"];
  }
  // The peak of the whole run too, which catches what came between two looks, and what any phase before took.
  fmt::print("  server {:.0f} MB before, at most {:.0f} MB in {:.0f} s (its peak so far {:.0f} MB); answered", before,
             highest, Seconds(kTakersHold), Memory(server.Process()).second);
  for (const auto& [status, count] : statuses) fmt::print(" {} {}", count, status);
  fmt::print("\n");
  // A flood of small reads from elsewhere meanwhile.
  MeasureOrdinary(server, 5s, 10000);
  for (const auto& [client, tls] : takers) {
    SSL_free(tls);
    close(client);
  }
  SSL_CTX_free(context);
}

void Run(const std::string& program, int seconds_after, const std::string& phase, const IdleLoad& idle,
         const Attack& attack, const std::string& key, const std::string& threads) {
  const TemporaryFolder folder;
  {
    RowDatabase rows(folder.Path() + "/cloud.db");
    const Bytes photo(kPhotoBytes, 0x5a);
    std::vector<DBObject> photos;
    for (int i = 0; i < kPhotos; ++i) photos.push_back({{"photo_id", std::to_string(i)}, {"photo", photo}});
    rows.ReplaceClass(kPlayerPhotoClass, photos, Clock::UtcNow());
  }
  const Server server(program, folder.Path(), key, threads);
  fmt::print("load average {}; the server's key {}\n", LoadAverage(), key == "rsa" ? "RSA-2048" : "EC P-256");
  if (phase == "all" || phase == "idle") MeasureIdle(server, idle, seconds_after);
  if (phase == "all" || phase == "slow") {
    MeasureWaits(server, {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"}, "from five addresses");
    MeasureWaits(server, {"127.0.0.7"}, "from one address");
  }
  if (phase == "all" || phase == "flood") {
    MeasureAttack(server, {.dribblers = 0, .flood_rate = attack.flood_rate, .flood_addresses = attack.flood_addresses},
                  "a flood of handshakes");
  }
  if (phase == "all" || phase == "dribble") {
    MeasureAttack(server, attack, "dribblers and a flood of handshakes");
  }
  if (phase == "all" || phase == "reads") MeasureMemory(server, seconds_after);
  if (phase == "all" || phase == "read-flood") MeasureReadFlood(server);
  if (phase == "all" || phase == "takers") MeasureTakersOfNothing(server);
}

}  // namespace
}  // namespace vantora

int main(int argc, char** argv) {
  std::string program = "build/bin/vantora-cloud";
  int seconds_after = 60;
  std::string phase = "all";
  vantora::IdleLoad idle;
  vantora::Attack attack;
  std::string key = "ec";
  std::string threads;
  CLI::App app("Puts a vantora-cloud under load on loopback and prints what it measured.");
  app.add_option("--cloud", program, "The server's program")->capture_default_str()->check(CLI::ExistingFile);
  app.add_option("--after", seconds_after, "Seconds to wait after the reads before the last look at memory")
      ->capture_default_str();
  app.add_option("--phase", phase,
                 "Only one part of the load: idle (plain connections that never start TLS), slow (handshakes sent a "
                 "byte at a time), flood (a flood of handshakes), dribble (requests sent a byte at a time, beside a "
                 "flood of handshakes), reads (the longest reads at once, and the memory they take), read-flood (four "
                 "addresses reading the longest answer again and again) or takers (connections that ask for the "
                 "longest answer and never read it); all runs each in turn")
      ->capture_default_str()
      ->check(CLI::IsMember({"all", "idle", "slow", "reads", "flood", "dribble", "read-flood", "takers"}));
  app.add_option("--key", key, "The kind of the server's key")
      ->capture_default_str()
      ->check(CLI::IsMember({"ec", "rsa"}));
  app.add_option("--threads", threads, "The server's --threads, if not its own default");
  app.add_option("--dribblers", attack.dribblers, "How many dribbling clients")->capture_default_str();
  app.add_option("--dribbler-addresses", attack.dribbler_addresses, "From how many addresses, from 127.0.2.1 on")
      ->capture_default_str()
      ->check(CLI::Range(1, 2000));
  app.add_option("--flood-rate", attack.flood_rate, "Handshakes a second in the flood; 0 for none")
      ->capture_default_str();
  app.add_option("--flood-addresses", attack.flood_addresses, "From how many addresses, from 127.0.10.1 on")
      ->capture_default_str()
      ->check(CLI::Range(1, 20000));
  app.add_option("--idle", idle.clients, "How many idle connections")->capture_default_str();
  app.add_option("--idle-addresses", idle.addresses, "From how many addresses of 127.0.1.0/24")
      ->capture_default_str()
      ->check(CLI::Range(1, 254));
  CLI11_PARSE(app, argc, argv);
  // The idle connections need a descriptor each.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  // The dribblers write to connections that the server may have closed.
  std::signal(SIGPIPE, SIG_IGN);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  vantora::Run(std::filesystem::absolute(program), seconds_after, phase, idle, attack, key, threads);
}
