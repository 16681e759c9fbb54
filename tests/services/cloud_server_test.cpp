#include <arpa/inet.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <openssl/ssl.h>

#include "cloud/cloud_server.h"
#include "engine/platform/sqlite.h"
#include "engine/platform/stores.h"
#include "services/cloud_process.h"
#include "services/host_paths.h"
#include "services/row_database.h"
#include "services/services.h"
#include "services/wire_format.h"
#include "support/loopback_crowd.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using testing::HasSubstr;
using namespace std::chrono_literals;

/// A client that does as it is told, from an address of its choice on loopback, in plain TCP until it starts TLS.
class Connection {
 public:
  /// A `receive_buffer` of some bytes makes the server wait for a slow reader at once, not after megabytes.
  Connection(const char* from, int port, int receive_buffer = 0) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    if (receive_buffer > 0) setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof(receive_buffer));
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, from, &address.sin_addr);
    bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  }
  ~Connection() {
    if (m_tls) SSL_free(m_tls);
    if (m_context) SSL_CTX_free(m_context);
    close(m_socket);
  }

  void StartTls() { ASSERT_TRUE(TryTls()); }
  /// False if the server closes the connection before the handshake is over.
  bool TryTls() {
    // A server that closes the connection fails the test rather than ends it.
    std::signal(SIGPIPE, SIG_IGN);
    m_context = SSL_CTX_new(TLS_client_method());
    m_tls = SSL_new(m_context);
    SSL_set_fd(m_tls, m_socket);
    return SSL_connect(m_tls) == 1;
  }
  void Send(std::string_view bytes) {
    if (m_tls) {
      SSL_write(m_tls, bytes.data(), static_cast<int>(bytes.size()));
    } else {
      send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
  }
  /// All that comes until the server closes the connection, or nothing is sent for `wait`, read at no more than
  /// `bytes_per_second` if given. Sets `closed`.
  std::string Receive(std::chrono::milliseconds wait, double bytes_per_second = 0) {
    std::string received;
    const auto start = std::chrono::steady_clock::now();
    for (pollfd ready{m_socket, POLLIN, 0}; poll(&ready, 1, static_cast<int>(wait.count())) > 0;) {
      char bytes[4096];
      const long count =
          m_tls ? SSL_read(m_tls, bytes, sizeof(bytes)) : recv(m_socket, bytes, sizeof(bytes), MSG_DONTWAIT);
      if (count <= 0) {
        closed = true;
        break;
      }
      received.append(bytes, count);
      if (bytes_per_second > 0) {
        std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(received.size() / bytes_per_second)));
      }
    }
    return received;
  }

  /// One whole answer, its head and as much body as it says it has, or what came of it in `wait`.
  std::string ReceiveAnswer(std::chrono::milliseconds wait) {
    std::string received;
    ReceiveUntil(received, std::chrono::steady_clock::now() + wait, IsWhole);
    return received;
  }
  /// An answer's head, and the rest of it only if it is short: a long one is left for the most part unread. Or what
  /// came of it in `wait`.
  std::string ReceiveHead(std::chrono::milliseconds wait) {
    std::string received;
    const auto give_up = std::chrono::steady_clock::now() + wait;
    ReceiveUntil(received, give_up,
                 [](const std::string& answer) { return answer.find("\r\n\r\n") != std::string::npos; });
    if (const auto length = Length(received); length && *length < kLongAnswer) ReceiveUntil(received, give_up, IsWhole);
    return received;
  }

  bool closed = false;

 private:
  static constexpr std::size_t kLongAnswer = 16 << 10;

  /// What the head of an answer says of its body's length, if it has come.
  static std::optional<std::size_t> Length(const std::string& answer) {
    const std::size_t head = answer.find("\r\n\r\n");
    const std::size_t length = answer.find("Content-Length: ");
    if (head == std::string::npos || length > head) return std::nullopt;
    // From the head alone: a copy of all that has come, at each piece of a long answer, takes longer than the answer.
    return std::stoul(answer.substr(length + 16, head - length - 16));
  }
  static bool IsWhole(const std::string& answer) {
    const auto length = Length(answer);
    return length && answer.size() - answer.find("\r\n\r\n") - 4 >= *length;
  }
  void ReceiveUntil(std::string& received, std::chrono::steady_clock::time_point give_up,
                    const std::function<bool(const std::string&)>& done) {
    while (!closed && !done(received) && std::chrono::steady_clock::now() < give_up) {
      char bytes[16384];
      pollfd ready{m_socket, POLLIN, 0};
      if (SSL_pending(m_tls) == 0 && poll(&ready, 1, 50) <= 0) continue;
      const int count = SSL_read(m_tls, bytes, sizeof(bytes));
      if (count <= 0) {
        closed = SSL_get_error(m_tls, count) != SSL_ERROR_WANT_READ;
        continue;
      }
      received.append(bytes, count);
    }
  }

  int m_socket;
  SSL_CTX* m_context = nullptr;
  SSL* m_tls = nullptr;
};

/// The start of a request whose headers never end.
constexpr char kEndlessHead[] = "POST /store HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

/// The head of a TLS record of 512 bytes, which the server waits for whole before it looks at any.
constexpr std::string_view kLongRecordHead("\x16\x03\x01\x02\x00", 5);

/// Clients that start a TLS handshake and send a byte of it now and then, from a few addresses, for as long as they
/// live. They connect without waiting, since a server that is slow to accept would hold the clients up otherwise.
class SlowClients {
 public:
  SlowClients(int port, int count, const std::vector<const char*>& addresses) {
    for (int i = 0; i < count; ++i) {
      const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      sockaddr_in address{.sin_family = AF_INET};
      inet_pton(AF_INET, addresses[i % addresses.size()], &address.sin_addr);
      bind(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
      address.sin_port = htons(port);
      inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
      connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
      m_clients.push_back({client, std::string(kLongRecordHead)});
    }
    m_thread = std::thread([this] {
      for (int beat = 0; beat < kMostBeats && !m_stopping; ++beat, std::this_thread::sleep_for(kBeat)) {
        int started = 0;
        for (auto& [client, unsent] : m_clients) {
          const std::string_view next = unsent.empty() ? std::string_view("x") : std::string_view(unsent);
          const long sent = send(client, next.data(), next.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
          if (sent > 0 && !unsent.empty()) unsent.erase(0, sent);
          started += unsent.empty();
        }
        m_started = started;
      }
    });
    for (int wait = 0; wait < kMostBeats && m_started < count; ++wait) std::this_thread::sleep_for(kBeat);
  }
  ~SlowClients() {
    m_stopping = true;
    m_thread.join();
    for (const auto& [client, unsent] : m_clients) close(client);
  }

 private:
  static constexpr auto kBeat = 500ms;
  static constexpr int kMostBeats = 120;

  std::vector<std::pair<int, std::string>> m_clients;  ///< Each with what it has yet to send of its start.
  std::atomic<int> m_started = 0;
  std::atomic<bool> m_stopping = false;
  std::thread m_thread;
};

/// A request to the store, as it goes over a connection.
std::string Post(const StoreRequest& request) {
  const std::string body = WriteRequest(request);
  return fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}: vantora\r\nContent-Length: {}\r\n\r\n{}", kStorePath,
                     kApplicationHeader, body.size(), body);
}

/// The first line of an answer.
std::string StatusOf(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

/// What an answer gives as the store's error; empty for one that is not whole.
std::string ErrorOf(const std::string& answer) {
  const std::size_t head = answer.find("\r\n\r\n");
  try {
    return head == std::string::npos ? "" : ReadAnswer(answer.substr(head + 4)).error;
  } catch (const std::exception&) {
    return "";
  }
}

/// The head of an answer, without its body.
std::string HeadOf(const std::string& answer) { return answer.substr(0, answer.find("\r\n\r\n")); }

/// A database of 100 photos, 12 MB as an answer: more than the system holds on their way to a reader.
std::string PhotoDatabase() {
  const TemporaryFolder folder;
  {
    RowDatabase rows(folder.Path() + "/cloud.db");
    std::vector<DBObject> photos;
    for (int i = 0; i < 100; ++i) photos.push_back({{"photo_id", std::to_string(i)}, {"photo", Bytes(60000, 0x5a)}});
    rows.ReplaceClass(kPlayerPhotoClass, photos, Clock::UtcNow());
  }
  return Resources::ReadFile(folder.Path() + "/cloud.db");
}

const StoreRequest kPhotos = StoreRequest::Find(Query(kPlayerPhotoClass).Limit(100));

/// What every request to the server goes through, over the photos, outside any server: its budgets are counted by a
/// clock that the test holds. A server of a slow build takes seconds to write each long answer, in which a budget
/// fills again as fast as a reader takes it, and the first of a crowd's answers are closed for taking nothing before
/// the last are written.
class PhotoGate {
 public:
  /// The text of the answer to a read of all the photos from `address`, at `when` since the start; `taken` lets it go
  /// at once, as though it had all been sent.
  std::string Read(const std::string& address, std::chrono::seconds when = 0s, bool taken = true) {
    std::string text = m_gate.Answer(WriteRequest(kPhotos), address, Clock::UtcNow(), m_start + when, status);
    if (taken) m_gate.Ledger().Sent(address, text.size());
    return text;
  }

  AddressLedger& Ledger() { return m_gate.Ledger(); }

  unsigned status = 0;  ///< Of the latest answer.

 private:
  static std::string Written(const TemporaryFolder& folder) {
    const std::string file = folder.Path() + "/cloud.db";
    std::ofstream(file, std::ios::binary) << PhotoDatabase();
    return file;
  }

  TemporaryFolder m_folder;
  CloudHost m_host{Written(m_folder), "", Clock::UtcNow()};
  StoreGate m_gate{m_host, {}};
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

class CloudServerTest : public WorldTest {
 protected:
  CloudServerTest() { WriteContent("settings/services.json", kServiceSettings); }

  template <class Answer>
  Answer Await(const std::function<void(std::function<void(Answer)>)>& send) {
    std::optional<Answer> answer;
    send([&](Answer given) { answer = std::move(given); });
    RunFramesUntil([&] { return answer.has_value(); }, "answer");
    return *answer;
  }
  StoreAnswer Ask(const StoreRequest& request) {
    return Await<StoreAnswer>([&](auto done) { ASSERT_TRUE(Services::Store().Send(request, done)); });
  }
  WebAnswer Fetch(const WebRequest& request) {
    return Await<WebAnswer>([&](auto done) { SendWebRequest(request, done); });
  }

  const StoreRequest m_save = StoreRequest::Save(kPlayerInfoClass, {{"player_name", "Ann"}});
  const StoreRequest m_count = StoreRequest::Count(Query(kPlayerInfoClass));
};

TEST_F(CloudServerTest, OnlyATrustedCertificateForTheRightHostWillDo) {
  // A host that failed is left alone for a while, so each refusal is of a host of its own.
  const CloudProcess server;
  const CloudProcess another;
  const CloudProcess impostor({.certified_name = "DNS:elsewhere.test"});
  Services::Start({server.Address(), server.Certificate()});
  EXPECT_TRUE(Ask(m_save).Succeeded());
  EXPECT_EQ(Ask(m_count).value, DBValue(1));
  for (const ServiceOptions& options :
       {ServiceOptions{another.Address()}, ServiceOptions{server.Address(), impostor.Certificate()},
        ServiceOptions{impostor.Address(), impostor.Certificate()}}) {
    Services::Start(options);
    EXPECT_THAT(Ask(m_save).error, HasSubstr("certificate"));
  }
  EXPECT_THROW(Services::Start({"http://127.0.0.1:1"}), std::runtime_error);
}

TEST_F(CloudServerTest, ABadRequestGetsAnErrorInPlainWordsAndChangesNothing) {
  const CloudProcess server;
  const auto post = [&](std::string body, std::string id = "vantora") {
    return Fetch({server.Address() + kStorePath, body, {kApplicationHeader + (": " + id)}, server.Certificate()});
  };
  // Each after one that succeeds, for the client holds a host back that refuses one request after another.
  const auto post_bad = [&](std::string body, std::string id) {
    const WebAnswer answer = post(std::move(body), std::move(id));
    EXPECT_TRUE(post(WriteRequest(m_count)).Succeeded());
    return answer;
  };
  const std::string save = WriteRequest(m_save);
  const std::tuple<std::string, std::string, int, const char*> cases[] = {
      {save, "another", 403, "the application id is wrong"},
      {save.substr(0, 40), "vantora", 400, "the request is malformed: it is no JSON text, or not all of one"},
      {R"({"operation": "kSave", "query": 3})", "vantora", 400,
       "the request is malformed: a part of it is of the wrong kind"},
      {R"({"operation": "kSave"})", "vantora", 400, "the request is malformed: it has no \"query\""},
      {R"({"operation": "kSave", "query": 1e999})", "vantora", 400,
       "the request is malformed: a number in it is too large"},
      {std::string(400000, '[') + std::string(400000, ']'), "vantora", 400,
       "the request is malformed: nested too deeply"},
      {WriteRequest(StoreRequest::Save(kLiveEventsClass, {})), "vantora", 400, "players may not write such rows"},
      {save + std::string(2 << 20, ' '), "vantora", 413, "the request is too long"}};
  for (const auto& [body, id, status, error] : cases) {
    const WebAnswer answer = post_bad(body, id);
    EXPECT_EQ(answer.status, status) << error;
    EXPECT_EQ(ReadAnswer(answer.body).error, error);
  }
  EXPECT_EQ(ReadAnswer(post(WriteRequest(m_count)).body).value, DBValue(0));

  // What is broken below the request itself is named as what it is.
  const std::string head =
      fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}: vantora\r\n", kStorePath, kApplicationHeader);
  Connection chunked("127.0.0.1", server.Port());
  chunked.StartTls();
  chunked.Send(head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + save + "\r\n0\r\n\r\n");
  const std::string answer = chunked.Receive(2s);
  EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 400"));
  EXPECT_THAT(answer, HasSubstr("chunked encoding"));
}

TEST_F(CloudServerTest, SlowClientsHoldNoOneElseBack) {
  const CloudProcess server;
  // Fewer from each address than it may have, more in all than the server used to have threads.
  const SlowClients slow(server.Port(), 100, {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6"});
  for (const char* path : kProbePaths) {
    const WebRequest probe{.address = server.Address() + path, .authority_file = server.Certificate(), .timeout = 2};
    EXPECT_EQ(Fetch(probe).status, 200) << path;
  }
  Services::Start({server.Address(), server.Certificate()});
  EXPECT_TRUE(Ask(m_save).Succeeded());
  EXPECT_EQ(Ask(m_count).value, DBValue(1));
}

TEST_F(CloudServerTest, AnAddressHoldsSoManyConnectionsAndARequestTakesSoLong) {
  // Handshakes may wait here for longer than the check takes, so that only the limit closes any.
  const CloudProcess server({.arguments = {"--request-seconds", "3", "--handshake-seconds", "10"}});
  std::vector<std::unique_ptr<Connection>> held;
  for (int i = 0; i < ServerLimits::kConnectionsPerAddress + 3; ++i) {
    held.push_back(std::make_unique<Connection>("127.0.0.7", server.Port()));
  }
  // Those past the limit are closed as they come; the others wait for their request. The server's threads take them
  // in no set order, so which ones are closed is not known.
  const auto closed = [&] { return std::ranges::count_if(held, [](const auto& held) { return held->closed; }); };
  for (const auto give_up = std::chrono::steady_clock::now() + 3s;
       closed() < 3 && std::chrono::steady_clock::now() < give_up;) {
    for (const auto& connection : held) connection->Receive(10ms);
  }
  for (const auto& connection : held) connection->Receive(20ms);
  EXPECT_EQ(closed(), 3);

  // A request that goes on past its time is cut short: a body shorter than it said, or one that only trickles.
  Connection short_body("127.0.0.8", server.Port());
  short_body.StartTls();
  short_body.Send(fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{{", kStorePath));
  Connection trickling("127.0.0.8", server.Port());
  trickling.StartTls();
  trickling.Send(kEndlessHead);
  for (int beat = 0; beat < 80 && !trickling.closed; ++beat) {
    trickling.Send("x");
    trickling.Receive(100ms);
  }
  EXPECT_TRUE(trickling.closed);
  EXPECT_EQ(short_body.Receive(2s), "");
  EXPECT_TRUE(short_body.closed);

  // Meanwhile everyone else is served.
  Services::Start({server.Address(), server.Certificate()});
  EXPECT_TRUE(Ask(m_save).Succeeded());
}

TEST_F(CloudServerTest, ConnectionsThatNeverGetToARequestMakeWayForPlayers) {
  using SteadyClock = std::chrono::steady_clock;
  {
    // By default, a connection that sends nothing is closed well before the silence between two requests would be.
    const CloudProcess server;
    Connection idle("127.0.0.9", server.Port());
    const auto opened = SteadyClock::now();
    idle.Receive(4500ms);
    EXPECT_TRUE(idle.closed);
    EXPECT_LT(SteadyClock::now() - opened, 4s);
  }

  // 80 held at once, of which connections still in their handshake may take 60.
  const CloudProcess server({.arguments = {"--connections", "80", "--handshake-seconds", "30"}});
  const std::string count =
      fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}: vantora\r\nContent-Length: {}\r\n\r\n{}", kStorePath,
                  kApplicationHeader, WriteRequest(m_count).size(), WriteRequest(m_count));
  Connection player("127.0.0.10", server.Port());
  player.StartTls();
  player.Send(count);
  EXPECT_THAT(player.Receive(2s), testing::StartsWith("HTTP/1.1 200"));
  std::vector<std::unique_ptr<Connection>> crowd;
  for (int i = 0; i < 75; ++i) {
    const char* from[] = {"127.0.0.11", "127.0.0.12", "127.0.0.13", "127.0.0.14"};
    crowd.push_back(std::make_unique<Connection>(from[i % 4], server.Port()));
    // Several threads take connections, so each is given the time to come before the next, in order.
    std::this_thread::sleep_for(10ms);
  }
  // Those of the addresses that hold most make way, the oldest first: here each address holds as many.
  std::vector<bool> closed;
  for (int i = 0; i < 15; ++i) {
    crowd[i]->Receive(5s);
    closed.push_back(crowd[i]->closed);
  }
  std::this_thread::sleep_for(200ms);
  for (int i = 15; i < std::ssize(crowd); ++i) {
    crowd[i]->Receive(0ms);
    closed.push_back(crowd[i]->closed);
  }
  EXPECT_THAT(std::vector(closed.begin(), closed.begin() + 15), testing::Each(true));
  EXPECT_THAT(std::vector(closed.begin() + 15, closed.end()), testing::Each(false));
  // The one that had got as far as a request keeps its connection.
  player.Send(count);
  EXPECT_THAT(player.Receive(2s), testing::StartsWith("HTTP/1.1 200"));
  crowd.clear();

  // A crowd that opens each connection again as soon as it is closed is dealt with as fast as it comes back.
  const CloudProcess attacked({.arguments = {"--connections", "80", "--handshake-seconds", "1"}});
  const IdleCrowd idle(attacked.Port(), 120,
                       {"127.0.0.14", "127.0.0.15", "127.0.0.16", "127.0.0.17", "127.0.0.18", "127.0.0.19",
                        "127.0.0.20", "127.0.0.21", "127.0.0.22", "127.0.0.23"},
                       60s);
  std::this_thread::sleep_for(1500ms);
  Services::Start({attacked.Address(), attacked.Certificate()});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Ask(m_save).Succeeded());
  const WebRequest probe{
      .address = attacked.Address() + kProbePaths[0], .authority_file = attacked.Certificate(), .timeout = 2};
  EXPECT_EQ(Fetch(probe).status, 200);
  EXPECT_GT(idle.reopened, 0);
}

TEST_F(CloudServerTest, ACrowdOfOneConnectionEachMakesWayRatherThanAPlayer) {
  // 80 held at once, of which connections still in their handshake may take 60.
  const CloudProcess server({.arguments = {"--connections", "80", "--handshake-seconds", "30"}});
  const auto open = [&](const std::string& from) {
    auto connection = std::make_unique<Connection>(from.c_str(), server.Port());
    std::this_thread::sleep_for(10ms);
    return connection;
  };
  std::vector<std::unique_ptr<Connection>> crowd;
  for (int i = 0; i < 59; ++i) crowd.push_back(open(fmt::format("127.0.1.{}", 1 + i)));
  // A player with two under way at once, the most of any address, while the crowd keeps coming.
  auto first = open("127.0.0.28");
  auto second = open("127.0.0.28");
  for (int i = 59; i < 69; ++i) crowd.push_back(open(fmt::format("127.0.1.{}", 1 + i)));
  const std::string count =
      fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}: vantora\r\nContent-Length: {}\r\n\r\n{}", kStorePath,
                  kApplicationHeader, WriteRequest(m_count).size(), WriteRequest(m_count));
  // The oldest of the crowd made way instead, as the server looks before anyone's 5 s of silence are over.
  std::this_thread::sleep_for(300ms);
  std::vector<bool> closed;
  for (const auto& connection : crowd) {
    connection->Receive(0ms);
    closed.push_back(connection->closed);
  }
  EXPECT_THAT(std::vector(closed.begin(), closed.begin() + 11), testing::Each(true));
  EXPECT_THAT(std::vector(closed.begin() + 11, closed.end()), testing::Each(false));
  for (Connection* player : {first.get(), second.get()}) {
    ASSERT_TRUE(player->TryTls());
    player->Send(count);
    EXPECT_THAT(player->Receive(2s), testing::StartsWith("HTTP/1.1 200"));
  }
}

TEST_F(CloudServerTest, AnAddressOpensSoManyConnectionsASecond) {
  const CloudProcess server;
  // Each gets through its handshake and closes at once, so it holds nothing; the limit on new ones still holds.
  int shaken = 0;
  const auto start = std::chrono::steady_clock::now();
  constexpr int kBurst = ServerLimits::kOpeningBurst;
  for (int i = 0; i < kBurst + 16; ++i) shaken += Connection("127.0.0.26", server.Port()).TryTls();
  // As many as it may hold at once, and those that came back meanwhile.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(shaken, kBurst);
  EXPECT_LE(shaken, kBurst + 1 + seconds * ServerLimits::kOpeningsPerSecond);
  EXPECT_TRUE(Connection("127.0.0.27", server.Port()).TryTls());
  std::this_thread::sleep_for(std::chrono::duration<double>(1.5 / ServerLimits::kOpeningsPerSecond));
  EXPECT_TRUE(Connection("127.0.0.26", server.Port()).TryTls());

  // Connections closed for waiting out their time cost their address more than they took.
  const CloudProcess strict({.arguments = {"--handshake-seconds", "0.5"}});
  const auto late_start = std::chrono::steady_clock::now();
  constexpr int kLate = 3;
  for (int i = 0; i < kLate; ++i) {
    Connection late("127.0.0.33", strict.Port());
    late.Receive(3s);
    EXPECT_TRUE(late.closed);
  }
  int after_late = 0;
  for (int i = 0; i < kBurst; ++i) after_late += Connection("127.0.0.33", strict.Port()).TryTls();
  const double late_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - late_start).count();
  EXPECT_LE(after_late, kBurst - kLate * (1 + ServerLimits::kOpeningsPerLateClose) + 1 +
                            late_seconds * ServerLimits::kOpeningsPerSecond);
}

TEST_F(CloudServerTest, ARequestMustKeepUpALeastRate) {
  // With the whole time for a request at its default of 20 s.
  const CloudProcess server;
  using SteadyClock = std::chrono::steady_clock;
  const auto seconds_held = [&](const char* from, const std::string& start) {
    Connection dribbling(from, server.Port());
    dribbling.StartTls();
    const auto opened = SteadyClock::now();
    dribbling.Send(start);
    for (int beat = 0; beat < 16 && !dribbling.closed; ++beat) {
      dribbling.Send("x");
      dribbling.Receive(500ms);
    }
    return dribbling.closed ? std::chrono::duration<double>(SteadyClock::now() - opened).count() : 1e9;
  };
  // A byte of the head, or of the body, each half second.
  EXPECT_LT(seconds_held("127.0.0.29", kEndlessHead), 4);
  EXPECT_LT(
      seconds_held("127.0.0.30",
                   fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}: vantora\r\nContent-Length: 100000\r\n\r\n",
                               kStorePath, kApplicationHeader)),
      4);

  // A body that comes slowly but faster than the least rate is answered, even after the time of a head alone.
  const std::string save =
      WriteRequest(StoreRequest::Save(kPlayerInfoClass, {{"player_name", std::string(48000, 'x')}}));
  Connection slow("127.0.0.31", server.Port());
  slow.StartTls();
  slow.Send(fmt::format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\n{}: vantora\r\nContent-Length: {}\r\n\r\n", kStorePath,
                        kApplicationHeader, save.size()));
  const auto started = SteadyClock::now();
  for (std::size_t sent = 0; sent < save.size(); sent += 1000) {
    slow.Send(std::string_view(save).substr(sent, 1000));
    std::this_thread::sleep_for(70ms);
  }
  EXPECT_GT(SteadyClock::now() - started, 3s);
  EXPECT_THAT(slow.Receive(2s), testing::StartsWith("HTTP/1.1 200"));
}

TEST_F(CloudServerTest, ASlowReaderOfALongAnswerHasTheWholeTimeOfARequest) {
  // A whole time long enough for a slow build of the server, which takes a while for so long an answer.
  const CloudProcess server({.arguments = {"--request-seconds", "60"}, .database = PhotoDatabase()});
  const std::string find = WriteRequest(kPhotos);
  Connection reader("127.0.0.32", server.Port(), 4096);
  reader.StartTls();
  reader.Send(fmt::format(
      "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n{}: vantora\r\nContent-Length: {}\r\n\r\n{}",
      kStorePath, kApplicationHeader, find.size(), find));
  // At 2 MB a second its answer takes several times as long as a request's head may.
  const std::string answer = reader.Receive(30s, 2 << 20);
  ASSERT_THAT(answer, testing::StartsWith("HTTP/1.1 200"));
  const std::size_t head = answer.find("\r\n\r\n") + 4;
  const std::size_t length = answer.find("Content-Length: ");
  ASSERT_EQ(answer.size() - head, std::stoul(answer.substr(length + 16))) << "the whole answer";
  EXPECT_EQ(ReadAnswer(answer.substr(head)).rows.size(), 100u);
}

TEST_F(CloudServerTest, TheStoreAndEachAddressHoldSoMuch) {
  // Straight to the server, since the game's client would hold back after a refusal.
  const auto post = [](const CloudProcess& server, const char* from, const StoreRequest& request) {
    const std::string body = WriteRequest(request);
    Connection connection(from, server.Port());
    connection.StartTls();
    connection.Send(fmt::format(
        "POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n{}: vantora\r\nContent-Length: {}\r\n\r\n{}",
        kStorePath, kApplicationHeader, body.size(), body));
    const std::string answer = connection.Receive(5s);
    const std::size_t head = answer.find("\r\n\r\n");
    return std::pair(answer.substr(0, answer.find("\r\n")), ReadAnswer(answer.substr(head + 4)));
  };
  // Each row has an owner of its own, as a crowd of new players' would.
  const auto row = [](int i) {
    return StoreRequest::Save(kPlayerInfoClass, {{"player_id", std::to_string(i)}, {"name", std::string(60000, 'x')}});
  };
  const auto fill = [&](const CloudProcess& server) {
    std::vector<std::pair<std::string, StoreAnswer>> answers;
    while (answers.size() < 30 && (answers.empty() || answers.back().second.Succeeded())) {
      answers.push_back(post(server, "127.0.0.24", row(static_cast<int>(answers.size()))));
    }
    return answers;
  };
  {
    const CloudProcess server({.arguments = {"--store-megabytes", "1"}});
    const auto answers = fill(server);
    EXPECT_EQ(answers.back().first, "HTTP/1.1 507 Insufficient Storage");
    EXPECT_EQ(answers.back().second.error, "the store is full, at 1 MB; it takes nothing more until rows are deleted");
    EXPECT_GE(answers.size(), 8u);
    // Reads still go, and a delete makes room again.
    const auto [status, found] = post(server, "127.0.0.25", StoreRequest::Find(Query(kPlayerInfoClass).Limit(1)));
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_TRUE(post(server, "127.0.0.25", StoreRequest::Delete(kPlayerInfoClass, found.rows[0].Text(kObjectId)))
                    .second.Succeeded());
    EXPECT_TRUE(post(server, "127.0.0.25", row(100)).second.Succeeded());
  }
  {
    const CloudProcess server({.arguments = {"--daily-megabytes", "0.5"}});
    const auto answers = fill(server);
    EXPECT_EQ(answers.back().first, "HTTP/1.1 429 Too Many Requests");
    EXPECT_EQ(answers.back().second.error,
              "this address has written 0.5 MB today, as much as it may in a day; wait until tomorrow (UTC)");
    EXPECT_EQ(answers.size(), (std::size_t{512} << 10) / WriteRequest(row(0)).size() + 1);
    // Another address has a day of its own.
    EXPECT_TRUE(post(server, "127.0.0.25", row(100)).second.Succeeded());
  }
}

TEST_F(CloudServerTest, AnAddressMayWriteOnlySoMuchSoFast) {
  const CloudProcess server;
  Services::Start({server.Address(), server.Certificate()});
  const StoreRequest large = StoreRequest::Save(kPlayerInfoClass, {{"player_name", std::string(900 << 10, 'x')}});
  // All at once, for the client holds back a refusal of the same kind that follows another.
  std::vector<std::string> errors;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(Services::Store().Send(large, [&](StoreAnswer answer) { errors.push_back(answer.error); }));
  }
  RunFramesUntil([&] { return errors.size() == 8; }, "the answers");
  EXPECT_THAT(errors, testing::Contains("a row may hold at most 64 kB"));
  // The client then holds back for a while, as it does for any host that asks for fewer requests.
  EXPECT_THAT(errors, testing::Contains("this address has written too much of late; wait a little"));
}

TEST_F(CloudServerTest, AHouseholdBehindOneAddressIsServedOnConnectionsThatItKeeps) {
  const CloudProcess server;
  // Analytics hits one after another on one connection, as the game's client sends them.
  Connection kept("127.0.0.40", server.Port());
  kept.StartTls();
  for (int i = 0; i < 3; ++i) {
    kept.Send("GET /collect?ec=a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_THAT(kept.ReceiveAnswer(2s), testing::StartsWith("HTTP/1.1 200")) << i;
  }
  EXPECT_FALSE(kept.closed);

  // Six games that start together, each with as many connections as it opens, and then start again at once. The
  // first games' connections are closed by the server, so that they are gone from its count when the next come: a
  // client's own close reaches it a moment later, and the two starts would then hold more than an address may.
  std::string last = Post(m_count);
  last.insert(last.find("\r\n") + 2, "Connection: close\r\n");
  for (int start = 0; start < 2; ++start) {
    // Each is opened as its handshake starts, as a game's are, which go at once; all of them are held meanwhile.
    std::vector<std::unique_ptr<Connection>> games;
    int served = 0;
    for (int i = 0; i < 6 * 6; ++i) {
      Connection& connection = *games.emplace_back(std::make_unique<Connection>("127.0.0.41", server.Port()));
      if (!connection.TryTls()) continue;
      connection.Send(start == 0 ? last : Post(m_count));
      served += StatusOf(connection.ReceiveAnswer(5s)) == "HTTP/1.1 200 OK";
    }
    EXPECT_EQ(served, 6 * 6) << start;
    if (start == 1) break;
    for (const auto& connection : games) {
      connection->Receive(5s);
      EXPECT_TRUE(connection->closed);
    }
  }
}

TEST_F(CloudServerTest, ReadsAreChargedToTheirAddress) {
  {
    // The longest answers one after another, each taken at once, more than an address may read in a burst.
    PhotoGate gate;
    std::vector<unsigned> statuses;
    std::string last;
    for (int i = 0; i < 10 && (statuses.empty() || statuses.back() == 200); ++i) {
      last = gate.Read("127.0.0.42");
      statuses.push_back(gate.status);
    }
    EXPECT_GE(statuses.size(), ServerLimits::kReadBurstBytes / (12 << 20));
    EXPECT_EQ(statuses.back(), 429u);
    EXPECT_EQ(ReadAnswer(last).error, "this address has read too much of late; wait a little");
    // Until what it owes has come back at its rate.
    gate.Read("127.0.0.42", 1s);
    EXPECT_EQ(gate.status, 429u);
    gate.Read("127.0.0.42", 30s);
    EXPECT_EQ(gate.status, 200u);
  }

  // Small reads count too, as many of them cost as much as a few long ones.
  const CloudProcess server;
  Connection asking("127.0.0.43", server.Port());
  asking.StartTls();
  std::string refused;
  for (int i = 0; i < ServerLimits::kReadBurst + 40 && refused.empty(); ++i) {
    asking.Send(Post(m_count));
    const std::string answer = asking.ReceiveAnswer(2s);
    if (StatusOf(answer) == "HTTP/1.1 429 Too Many Requests") refused = answer;
  }
  EXPECT_EQ(ErrorOf(refused), "this address has read too much of late; wait a little");

  // Meanwhile everyone else is served.
  Connection other("127.0.0.44", server.Port());
  other.StartTls();
  other.Send(Post(m_count));
  EXPECT_EQ(StatusOf(other.ReceiveAnswer(2s)), "HTTP/1.1 200 OK");
}

TEST_F(CloudServerTest, AnswersThatNobodyTakesAreHeldToSoMuch) {
  {
    // Answers as long as the photos that nobody takes: three from each of five addresses, and a fourth from the
    // first. The ledger is asked alone, as a build under a sanitizer takes seconds to write each of them.
    PhotoGate gate;
    std::vector<unsigned> statuses;
    for (int i = 0; i < 16; ++i) {
      statuses.push_back(gate.Ledger().HoldUnsent(fmt::format("127.0.0.{}", 45 + i % 15 / 3), 12 << 20));
    }
    // An address's fourth is past its share.
    EXPECT_EQ(statuses[0], 0u);
    EXPECT_EQ(statuses[15], 429u);
    // And all of them past the server's.
    EXPECT_LE(std::ranges::count(statuses, 0u), ServerLimits::kUnsentBytes / (11 << 20));
    EXPECT_EQ(statuses[14], 503u);
    // What a read is answered meanwhile, which is refused before its text is written.
    EXPECT_EQ(ReadAnswer(gate.Read("127.0.0.45")).error,
              "this address has too many answers still to take; read them before asking for more");
    EXPECT_EQ(gate.status, 429u);
    EXPECT_EQ(ReadAnswer(gate.Read("127.0.0.49")).error,
              "the server has too many answers still to send; try again in a moment");
    EXPECT_EQ(gate.status, 503u);
  }

  // Over the network, an answer must go out at a least rate, as a request must come in: one whose reader takes
  // nothing past its head is closed well before the whole time of a request, and ends short of its length.
  const CloudProcess server({.database = PhotoDatabase()});
  Connection taker("127.0.0.45", server.Port(), 4096);
  taker.StartTls();
  taker.Send(Post(kPhotos));
  const std::string head = taker.ReceiveHead(20s);
  ASSERT_EQ(StatusOf(head), "HTTP/1.1 200 OK");
  // Short answers still go to everyone meanwhile.
  Connection other("127.0.0.60", server.Port());
  other.StartTls();
  other.Send(Post(m_count));
  EXPECT_EQ(StatusOf(other.ReceiveAnswer(2s)), "HTTP/1.1 200 OK");
  // Taking nothing until then; what the system held of it on the way comes after.
  std::this_thread::sleep_for(ServerLimits{}.request_time / 2);
  const std::size_t taken = head.size() + taker.Receive(5s).size();
  EXPECT_TRUE(taker.closed);
  EXPECT_LT(taken, 12 << 20);
}

TEST_F(CloudServerTest, TheServersOwnFaultsAreToldFromTheClients) {
  const StoreRequest save = StoreRequest::Save(kPlayerInfoClass, {{"name", std::string(60000, 'x')}});
  const auto post = [](const CloudProcess& server, const StoreRequest& request, const char* from = "127.0.0.61") {
    Connection connection(from, server.Port());
    connection.StartTls();
    connection.Send(Post(request));
    return connection.ReceiveAnswer(10s);
  };
  {
    // Another process holds the database, and every request waits no longer than a moment for the store meanwhile.
    const CloudProcess server;
    ASSERT_EQ(StatusOf(post(server, save)), "HTTP/1.1 200 OK");
    SqlDatabase holder(server.Database());
    holder.Execute("BEGIN EXCLUSIVE");
    std::string read;
    std::thread reading([&] {
      std::this_thread::sleep_for(200ms);
      const auto start = std::chrono::steady_clock::now();
      read = post(server, m_count, "127.0.0.62");
      EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    });
    const auto start = std::chrono::steady_clock::now();
    const std::string held = post(server, save);
    const auto waited = std::chrono::steady_clock::now() - start;
    reading.join();
    EXPECT_EQ(StatusOf(held), "HTTP/1.1 503 Service Unavailable");
    EXPECT_THAT(HeadOf(held), HasSubstr("Retry-After: 2"));
    EXPECT_THAT(ErrorOf(held), HasSubstr("locked"));
    // The save lets go of the store after a moment, not after SQLite's own 2 s, and reads go on meanwhile, as the
    // journal lets them.
    EXPECT_LT(waited, 1s);
    EXPECT_EQ(StatusOf(read), "HTTP/1.1 200 OK");
    // The game's client takes the server's word for how long to wait.
    const WebAnswer answer = Fetch({server.Address() + kStorePath,
                                    WriteRequest(save),
                                    {kApplicationHeader + std::string(": vantora")},
                                    server.Certificate()});
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.retry_after, 2);
    holder.Execute("COMMIT");
    EXPECT_EQ(StatusOf(post(server, save)), "HTTP/1.1 200 OK");
  }
  {
    // A disk with room for the database and a few rows.
    const TemporaryFolder disk;
    if (mount("tmpfs", disk.Path().c_str(), "tmpfs", 0, "size=512k") != 0) GTEST_SKIP() << "cannot mount a small disk";
    const std::shared_ptr<void> unmount(nullptr, [&](void*) { umount2(disk.Path().c_str(), MNT_DETACH); });
    const CloudProcess server({.database_folder = disk.Path()});
    std::string answer;
    for (int i = 0; i < 20 && StatusOf(answer = post(server, save)) == "HTTP/1.1 200 OK";) ++i;
    EXPECT_EQ(StatusOf(answer), "HTTP/1.1 507 Insufficient Storage");
    EXPECT_THAT(ErrorOf(answer), HasSubstr("full"));
    EXPECT_EQ(StatusOf(post(server, m_count)), "HTTP/1.1 200 OK");
  }
}

TEST(AddressKeyTest, AnIPv6HostIsCountedByItsSlash64) {
  const auto key = [](const char* text) {
    sockaddr_storage address{};
    if (inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr) == 1) {
      address.ss_family = AF_INET;
    } else {
      address.ss_family = AF_INET6;
      inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr);
    }
    return AddressKey(reinterpret_cast<const sockaddr*>(&address));
  };
  EXPECT_EQ(key("2001:db8:1:2:aaaa::1"), key("2001:db8:1:2:bbbb:cccc:dddd:eeee"));
  EXPECT_EQ(key("2001:db8:1:2::1"), "2001:db8:1:2::/64");
  EXPECT_NE(key("2001:db8:1:2::1"), key("2001:db8:1:3::1"));
  EXPECT_EQ(key("::ffff:192.0.2.7"), key("192.0.2.7"));
  EXPECT_EQ(key("192.0.2.7"), "192.0.2.7");
  EXPECT_NE(key("192.0.2.7"), key("192.0.2.8"));
}

TEST_F(CloudServerTest, ADamagedDatabaseIsNamed) {
  EXPECT_THAT([] { CloudProcess({.database = std::string(5000, 'x')}); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("cloud.db is damaged")));
}

TEST_F(CloudServerTest, ItAnswersProbesAndLogsHits) {
  const CloudProcess server;
  WebRequest request{.authority_file = server.Certificate(), .size_limit = 39};
  for (const char* path : {kProbePaths[0], kProbePaths[1], "/collect?payload_data&ec=a%0Ab"}) {
    request.address = server.Address() + path;
    EXPECT_THAT(Fetch(request).body, testing::StartsWith("GIF")) << path;
  }
  EXPECT_THAT(server.Output(), testing::EndsWith("/collect?payload_data&ec=a%0Ab\n"));
  request.size_limit = 10;
  EXPECT_EQ(Fetch(request).error, "the answer is too long");
}

TEST_F(CloudServerTest, ADamagedLocalStoreIsSetAside) {
  const TemporaryFolder data;
  const std::string file = data.Write("cloud.db", std::string(5000, 'x'));
  Stores::Open(data.Path());
  Services::Start({});
  EXPECT_TRUE(Ask(m_save).Succeeded());
  EXPECT_EQ(Resources::ReadFile(file + ".damaged-1"), std::string(5000, 'x'));
  Services::Stop();
  Stores::Close();
}

}  // namespace

}  // namespace vantora
