#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "services/cloud_host.h"

struct MHD_Daemon;
struct MHD_Connection;
struct sockaddr;

namespace vantora {

/// What one client may take of the server. Past these the server closes the connection, or answers with an error.
struct ServerLimits {
  /// More from one address are closed as soon as they come. A game keeps up to six open, and a household behind one
  /// router may have several games going at once.
  static constexpr int kConnectionsPerAddress = 48;
  /// New connections from one address: so many at once, then so many a second. Past that they are closed as they
  /// come, before any handshake, which is where a crowd that opens and closes costs the server most. A game keeps its
  /// connections between requests, opens up to six as it starts and a few each time they have gone quiet; the burst
  /// holds a household's games starting together, and starting again soon after.
  static constexpr double kOpeningBurst = 96;
  static constexpr double kOpeningsPerSecond = 4;
  /// A connection closed for being past its time costs its address as many of them as this many new connections: one
  /// that keeps coming back to wait out its time or to dribble is held to a new one each two seconds, and so to as
  /// many handshakes, the dearest thing that it can ask for.
  static constexpr double kOpeningsPerLateClose = 7;
  /// An address with no more than this many in their handshake is no crowd, as a game opens up to six at once: when
  /// room must be made, such an address is never the one picked out.
  static constexpr int kFewGreetings = 6;
  /// Of `connections`, the eighths that connections still in their handshake may hold. The rest is kept for those
  /// that have sent a request line, so that a crowd that never gets that far cannot crowd out the players.
  static constexpr int kGreetingEighths = 6;
  static constexpr std::size_t kRequestBytes = 1 << 20;
  /// Of the requests that write, from one address: as much at once, then as much each second.
  static constexpr std::size_t kWriteBurstBytes = std::size_t{4} << 20;
  static constexpr std::size_t kWriteBytesPerSecond = std::size_t{256} << 10;
  /// Of the requests that read, from one address: so many at once, then so many each second; and of their answers'
  /// bytes, as much at once, then as much each second. A game's largest read, the photos of a board, is far inside
  /// the burst, and its small reads come a few a second at most.
  static constexpr double kReadBurst = 240;
  static constexpr double kReadsPerSecond = 40;
  static constexpr std::size_t kReadBurstBytes = std::size_t{48} << 20;
  static constexpr std::size_t kReadBytesPerSecond = std::size_t{2} << 20;
  /// Answers waiting to go out, held in memory until their reader takes them: from one address, and from all. A
  /// longer answer than is left of either is refused, with 429 and 503; a short one always goes, as the connections
  /// limit how many there can be.
  static constexpr std::size_t kUnsentBytesPerAddress = std::size_t{40} << 20;
  static constexpr std::size_t kUnsentBytes = std::size_t{128} << 20;
  static constexpr std::size_t kShortAnswerBytes = std::size_t{16} << 10;

  /// Held at once, or fewer if the process may not open as many files.
  int connections = 4000;
  /// For the TLS handshake and the first request line, counted from the connection's opening. Past it the connection
  /// is closed; and when those still in their handshake hold their share, one of them makes way for a new one
  /// (`kFewGreetings` says which).
  std::chrono::milliseconds greeting_time{2000};
  /// For the whole of a request and its answer, counted from the connection's opening or its previous answer.
  std::chrono::seconds request_time{20};
  /// Within that, a request must keep up a least rate: its head must be whole this long after its first line, and its
  /// body may take a second more for each `least_rate` bytes that have come of it. So must its answer, counted from
  /// when it is queued, by the bytes that have gone out of it.
  std::chrono::milliseconds request_grace{2000};
  std::int64_t least_rate = 8 << 10;  ///< Bytes a second.
  /// Threads that take connections, their handshakes and their requests, each for its own share of connections. More
  /// than a small host has cores costs nothing while they wait, and on a busy host more of its time goes to them
  /// when a flood of handshakes comes.
  int threads = 8;
  /// What the database's rows may take in all; past it saves are refused and deletes still go.
  std::int64_t stored_bytes = std::int64_t{1} << 30;
  /// The bytes of requests that write, from one address in one day (UTC).
  std::int64_t daily_bytes = std::int64_t{64} << 20;
};

/// The name that a client is counted under: its IPv4 address, or the /64 of its IPv6 one, which is what one household
/// or one host is given. Empty for anything else.
std::string AddressKey(const sockaddr* address);

/// What each address has taken of the server of late, by one clock: its new connections, its reads and its writes,
/// each a bucket that fills again at its own rate, and the bytes of its answers that have yet to go out. It may be
/// called from any thread.
class AddressLedger {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;

  explicit AddressLedger(const ServerLimits& limits) : m_limits(limits) {}

  /// False if `address` has opened as many connections of late as it may; else counts this one.
  bool MayOpen(const std::string& address, SteadyTime now);
  /// A connection of `address` was closed for being past its time.
  void ClosedLate(const std::string& address, SteadyTime now);
  /// The reason for refusing a write of `bytes`, with `status`, or empty after charging them.
  std::string ChargeWrite(const std::string& address, std::size_t bytes, UtcTime now, SteadyTime steady,
                          unsigned& status);
  /// False if `address` has read as much of late as it may; else counts this request.
  bool MayRead(const std::string& address, SteadyTime now);
  /// Counts the bytes of an answer to a read, which may leave the address owing for a while.
  void ChargeRead(const std::string& address, std::size_t bytes, SteadyTime now);
  /// The status for refusing an answer of `bytes` to `address` for the answers that wait to go out already, or 0
  /// after counting it among them until `Sent`.
  unsigned HoldUnsent(const std::string& address, std::size_t bytes);
  /// Counts it so whatever its length, for a short answer that always goes.
  void Hold(const std::string& address, std::size_t bytes);
  void Sent(const std::string& address, std::size_t bytes);

 private:
  /// So much at once, then so much a second.
  struct Bucket {
    double left;
    SteadyTime filled;
    /// Fills it as far as `now`, never past `burst`.
    double& Fill(double burst, double rate, SteadyTime now);
  };
  struct Account {
    Bucket openings;
    Bucket written;
    Bucket reads;
    Bucket read_bytes;
    std::int64_t written_today = 0;
    UtcTime day{};
    std::size_t unsent = 0;
  };

  /// Its account, after forgetting those that have nothing left to count if there are many.
  Account& Of(const std::string& address, SteadyTime now);

  ServerLimits m_limits;
  std::mutex m_lock;  ///< For all of the below.
  std::map<std::string, Account> m_accounts;
  std::size_t m_forget_past = 0;  ///< The size of `m_accounts` past which it forgets the quiet ones.
  std::size_t m_unsent = 0;       ///< Of all addresses.
  UtcTime m_today{};              ///< The day of the latest write.
};

/// What every request to the store goes through, from the network or not: it reads the body, which may be any text
/// at all, holds the store to its size and each address to its share of reads and writes, and lets the host answer.
/// It may be called from any thread; the host answers one request at a time.
class StoreGate {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;

  /// Another process that holds the database keeps a request waiting for no more than a moment.
  StoreGate(CloudHost& host, const ServerLimits& limits);

  /// The answer's text, counted among the answers not yet sent of `address` (`AddressLedger::Sent` lets it go), and
  /// its HTTP status in `status`. `now` is the calendar's time, `steady` the clock's that the rates of each address
  /// are measured by. A status of 503 asks the client to try again a little later; a fault of the server never ends
  /// it.
  std::string Answer(std::string_view body, const std::string& address, UtcTime now, SteadyTime steady,
                     unsigned& status);

  AddressLedger& Ledger() { return m_ledger; }

 private:
  StoreAnswer Perform(const StoreRequest& request, std::size_t bytes, const std::string& address, UtcTime now,
                      SteadyTime steady, unsigned& status);

  struct StoreTurn;

  CloudHost& m_host;
  ServerLimits m_limits;
  AddressLedger m_ledger;
  /// The host answers one request at a time: `m_busy` while it does.
  std::mutex m_turn_lock;
  std::condition_variable m_turn_free;
  bool m_busy = false;
};

/// Serves a `CloudHost` over HTTPS, along with the connection probes and the analytics collector. A few threads each
/// wait on their share of the connections at once, so a client that is slow to send holds no more than its
/// connection, for no longer than its rate allows, and one that does not get through its handshake soon holds not even
/// that; the handshakes, which cost the most, are spread over them.
class CloudServer {
 public:
  /// Throws if either file cannot be read.
  CloudServer(CloudHost& host, std::string application_id, const std::string& certificate, const std::string& key,
              ServerLimits limits = {});
  ~CloudServer();

  /// Returns the port, which the system picks when given 0. Throws if it is taken, or if the certificate or its key
  /// cannot be used.
  int Bind(const std::string& address, int port);
  /// How many connections it holds at once, after `Bind`: fewer than its limits ask if the process may not open
  /// enough files.
  int Connections() const { return m_connections; }
  /// For as long as the process lives, closing the connections that are past their time; the library's threads
  /// serve the rest. Every write is a transaction, so it may be ended at any time.
  void Run();

 private:
  struct Exchange;
  struct Open {
    /// Still in its handshake.
    bool Greeting() const { return !greeted && !cut; }

    int socket;
    std::chrono::steady_clock::time_point since;  ///< Its opening, or its previous answer.
    std::uint64_t serial = 0;                     ///< Tells it from a later connection at the same place in memory.
    std::string address;
    bool greeted = false;  ///< Its handshake is over and its first request line has come.
    bool cut = false;
    /// Of the request under way until its answer goes out: when its first line came, and how much of its body since.
    std::optional<std::chrono::steady_clock::time_point> line;
    std::int64_t body = 0;
    /// Of its answer while it goes out: when it was queued, and how much of it has gone since.
    std::optional<std::chrono::steady_clock::time_point> sending;
    std::int64_t sent = 0;
  };
  /// A connection as it came, which may have moved on or closed since.
  struct Greeting {
    MHD_Connection* connection;
    std::uint64_t serial;
    std::chrono::steady_clock::time_point since;
  };
  /// The connections of one address that are still in their handshake.
  struct Crowd {
    int count = 0;
    std::deque<Greeting> greetings;  ///< The oldest first; among them are all of `count`.
  };
  /// What the library calls.
  struct Callbacks;
  /// An answer on its way out.
  struct Outgoing;

  /// False to close the connection without an answer.
  bool Serve(MHD_Connection* connection, Exchange& exchange, const char* path, const char* method);
  /// The connection's request is whole and its answer goes out: a slow reader of a long one is held to the whole
  /// time of a request alone, as nothing but its answer is left to come.
  void Answering(MHD_Connection* connection);
  /// Counts `bytes` more of the body of the connection's request.
  void Received(MHD_Connection* connection, std::size_t bytes);
  /// Queues a short answer, which counts among those not yet sent of `address` until it has gone. `close` is for a
  /// request whose body is left unread, which spoils the connection.
  bool Reply(MHD_Connection* connection, unsigned status, std::string body, const char* type,
             const std::string& address, bool close = false);
  /// The same for an answer that is counted already.
  bool Queue(MHD_Connection* connection, unsigned status, std::string body, const char* type,
             const std::string& address, bool close = false);
  /// So much of the connection's answer has gone out.
  void Sending(MHD_Connection* connection, std::int64_t sent);
  void CutOverdue();
  /// When the connection is to be closed if it has not moved on by then.
  std::chrono::steady_clock::time_point Deadline(const Open& open) const;
  void Cut(Open& open);
  /// Cuts it for being past its time, which counts against its address's new connections.
  void CutLate(Open& open);
  /// Takes in a new connection, and makes room for it if those in their handshake hold their whole share.
  void Greet(MHD_Connection* connection, int socket);
  /// For a connection that was in its handshake and is no longer.
  void LeaveGreeting(const Open& open);
  /// The connection, if it is still in the handshake that it was in then.
  Open* StillGreeting(const Greeting& greeting);
  /// The connection in its handshake that is to make way for a new one, or null.
  Open* MakingWay();

  StoreGate m_store;
  std::string m_application_id;
  std::string m_certificate_file;
  std::string m_key_file;
  std::string m_certificate;
  std::string m_key;
  std::mutex m_log_lock;
  std::string m_last_log;  ///< The library's latest complaint.
  ServerLimits m_limits;
  int m_listener = -1;
  int m_connections = 0;
  MHD_Daemon* m_daemon = nullptr;
  /// For all of the below, which the library's threads and the one that closes connections past their time share.
  std::mutex m_lock;
  std::map<MHD_Connection*, Open> m_open;
  std::deque<Greeting> m_greetings;                        ///< The oldest first; among them are all of `m_greeting`.
  int m_greeting = 0;                                      ///< Of `m_open`, those still in their handshake.
  std::map<std::string, Crowd> m_crowds;                   ///< By address, of those with any in their handshake.
  std::set<std::pair<int, std::string>> m_largest_crowds;  ///< Their counts and addresses.
  std::uint64_t m_serial = 0;
  std::size_t m_most_open = 0;        ///< Since the heap was last trimmed.
  std::map<std::string, int> m_held;  ///< Of `m_open`, by address.
};

}  // namespace vantora
