#include "engine/platform/web.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/base/class_state.h"
#include "engine/math/scalar.h"
#include "engine/world/event.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

constexpr long kConnectionsPerHost = 6;
constexpr int kIdleMilliseconds = 1000;
constexpr char kTooLong[] = "the answer is too long";
constexpr int kTooManyRequests = 429;
constexpr int kInsufficientStorage = 507;
/// An answer that fails needs no more than its reason, and one longer than this is not read on: a host that refuses
/// each request with a long answer would otherwise have each refusal cost as much as an answer.
constexpr std::size_t kLongestFailure = 64 << 10;

/// "host:port" of an address.
std::string_view HostOf(std::string_view address) {
  const std::size_t start = address.find("://");
  address.remove_prefix(start == std::string_view::npos ? 0 : start + 3);
  return address.substr(0, address.find_first_of("/?#"));
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

/// One request on its way.
struct Transfer {
  void Configure();
  void Conclude(CURLcode code);
  static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* transfer);

  WebRequest request;
  std::function<void(const WebAnswer&)> done;
  std::string host;
  std::string kind;
  WebAnswer answer;
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, curl_slist_free_all};
  std::unique_ptr<CURL, void (*)(CURL*)> handle{nullptr, curl_easy_cleanup};
};

void Transfer::Configure() {
  handle.reset(curl_easy_init());
  const auto set = [this](CURLoption option, auto value) { curl_easy_setopt(handle.get(), option, value); };
  set(CURLOPT_URL, request.address.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_TIMEOUT_MS, std::max(1L, ToInt<long>(request.timeout * 1000)));
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Refuses an answer whose stated length is too long before any of it is read; `Receive` stops one that grows so.
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.size_limit));
  set(CURLOPT_WRITEFUNCTION, &Receive);
  set(CURLOPT_WRITEDATA, this);
  if (!request.authority_file.empty()) {
    set(CURLOPT_CAINFO, request.authority_file.c_str());
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
  if (!request.body.empty()) {
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    set(CURLOPT_POSTFIELDS, request.body.data());
  }
  for (const std::string& header : request.headers) headers.reset(curl_slist_append(headers.release(), header.c_str()));
  set(CURLOPT_HTTPHEADER, headers.get());
}

std::size_t Transfer::Receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
  Transfer& self = *static_cast<Transfer*>(transfer);
  const std::size_t length = self.answer.body.size() + count;
  if (length > self.request.size_limit) return 0;
  if (length > kLongestFailure) {
    long status = 0;
    curl_easy_getinfo(self.handle.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return 0;
  }
  self.answer.body.append(bytes, count);
  return count;
}

void Transfer::Conclude(CURLcode code) {
  long status = 0;
  curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
  answer.status = static_cast<int>(status);
  curl_off_t retry_after = 0;
  if (curl_easy_getinfo(handle.get(), CURLINFO_RETRY_AFTER, &retry_after) == CURLE_OK && retry_after > 0) {
    answer.retry_after = static_cast<double>(retry_after);
  }
  if (code != CURLE_OK) {
    const bool too_long = code == CURLE_WRITE_ERROR || code == CURLE_FILESIZE_EXCEEDED;
    answer.error = too_long ? kTooLong : curl_easy_strerror(code);
    // Part of an answer would only be read as a wrong one.
    answer.body = {};
  } else if (status < 200 || status > 299) {
    answer.error = fmt::format("status {}", status);
  }
  handle.reset();
  if (request.digest) request.digest(answer);
}

/// Runs all transfers on one thread of its own. A transfer is spliced from list to list, so it never moves in memory.
class WebClient {
 public:
  WebClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    m_thread = std::thread([this] { Work(); });
  }

  ~WebClient() {
    m_stopping = true;
    curl_multi_wakeup(m_multi);
    m_thread.join();
    for (Transfer& transfer : m_running) curl_multi_remove_handle(m_multi, transfer.handle.get());
    curl_multi_cleanup(m_multi);
  }

  void Add(Transfer transfer) {
    const std::lock_guard lock(m_mutex);
    m_waiting.push_back(std::move(transfer));
    curl_multi_wakeup(m_multi);
  }

  std::list<Transfer> TakeFinished() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_finished, {});
  }

 private:
  void Work() {
    while (!m_stopping) {
      StartWaiting();
      int count = 0;
      curl_multi_perform(m_multi, &count);
      while (const CURLMsg* message = curl_multi_info_read(m_multi, &count)) {
        Finish(message->easy_handle, message->data.result);
      }
      curl_multi_poll(m_multi, nullptr, 0, kIdleMilliseconds, nullptr);
    }
  }

  void StartWaiting() {
    const std::lock_guard lock(m_mutex);
    for (Transfer& transfer : m_waiting) {
      transfer.Configure();
      curl_multi_add_handle(m_multi, transfer.handle.get());
    }
    m_running.splice(m_running.end(), m_waiting);
  }

  void Finish(CURL* handle, CURLcode code) {
    const auto transfer = std::ranges::find(m_running, handle, [](const Transfer& t) { return t.handle.get(); });
    curl_multi_remove_handle(m_multi, handle);
    transfer->Conclude(code);
    const std::lock_guard lock(m_mutex);
    m_finished.splice(m_finished.end(), m_running, transfer);
  }

  CURLM* m_multi;
  std::list<Transfer> m_running;  ///< The thread's own.
  std::mutex m_mutex;             ///< For the two lists below.
  std::list<Transfer> m_waiting;
  std::list<Transfer> m_finished;
  std::atomic<bool> m_stopping = false;
  std::thread m_thread;
};

/// Started when first asked for. A test case ends it (`ClassState`), so that the next starts one of its own: a case
/// that forks a device would otherwise hand it a client whose thread the fork did not copy.
std::unique_ptr<WebClient> s_client;

WebClient& Client() {
  if (!s_client) s_client = std::make_unique<WebClient>();
  return *s_client;
}

/// What follows belongs to the main thread.
int s_in_flight = 0;
WebBackOff s_back_off;
std::vector<std::pair<std::function<void(const WebAnswer&)>, WebAnswer>> s_held_back;
}  // namespace

// What was learnt of the hosts, and the requests on their way, which go unanswered with the client that had them.
VANTORA_CLASS_STATE(WebClient, ClassState::Reset(Lasting::kProcess, [] {
                      s_client.reset();
                      s_in_flight = 0;
                      s_held_back.clear();
                      s_back_off = {};
                      WebJitter() = RandomSource();
                    }));

namespace {

void DeliverAnswers() {
  if (s_in_flight == 0) return;
  const double now = Now();
  // Those that the callbacks hold back wait for the next frame.
  const auto held_back = std::exchange(s_held_back, {});
  for (const Transfer& transfer : Client().TakeFinished()) {
    --s_in_flight;
    s_back_off.Record(transfer.host, transfer.answer, now, WebJitter(), transfer.kind);
    if (transfer.done) RunGuarded(nullptr, [&] { transfer.done(transfer.answer); });
  }
  for (const auto& [done, answer] : held_back) {
    --s_in_flight;
    // Clang 14 cannot capture a structured binding by its own name, so each is captured under a new one.
    if (done) RunGuarded(nullptr, [&done = done, &answer = answer] { done(answer); });
  }
}

const bool kHooked = Frame::Hook(Phase::kInput, DeliverAnswers);

}  // namespace

const std::string* WebBackOff::HeldBackBy(std::string_view host, double now, std::string_view kind) const {
  if (const auto entry = m_hosts.find(host); entry != m_hosts.end() && now < entry->second.resume) {
    return &entry->second.error;
  }
  const auto entry = m_kinds.find(Kind(host, kind));
  return entry != m_kinds.end() && now < entry->second.resume ? &entry->second.error : nullptr;
}

void WebBackOff::Record(std::string_view host, const WebAnswer& answer, double now, RandomSource& random,
                        std::string_view kind) {
  if (answer.Succeeded()) {
    if (const auto entry = m_hosts.find(host); entry != m_hosts.end()) m_hosts.erase(entry);
    m_kinds.erase(Kind(host, kind));
    return;
  }
  // Too many requests is the one refusal that tells of the host: it asks for fewer of every kind.
  const bool refused = answer.refusal || answer.status == kInsufficientStorage ||
                       (answer.status >= 400 && answer.status < 500 && answer.status != kTooManyRequests);
  auto entry = m_hosts.find(host);
  if (entry == m_hosts.end()) entry = m_hosts.emplace(host, Pause{}).first;
  Pause& of_host = entry->second;
  if (refused) {
    Lengthen(m_kinds[Kind(host, kind)], answer, now, random);
    const std::string before = std::exchange(of_host.refused, std::string(kind));
    if (before.empty() || before == kind) return;
  }
  Lengthen(of_host, answer, now, random);
}

bool WebBackOff::HoldsAnyBack(double now) const {
  const auto paused = [now](const auto& entry) { return now < entry.second.resume; };
  return std::ranges::any_of(m_hosts, paused) || std::ranges::any_of(m_kinds, paused);
}

void WebBackOff::Lengthen(Pause& pause, const WebAnswer& answer, double now, RandomSource& random) {
  // Answers to requests that were all sent before the first failure came back count as one failure.
  if (now < pause.resume) return;
  pause.error = answer.error;
  const double length = std::min(kLongestPause, kFirstPause * std::exp2(std::min(pause.failures++, 30)));
  // A host that says how long it needs is given that, though never more than the longest pause: a wrong or hostile
  // one could otherwise silence the game for good.
  pause.resume = now + std::max(length * (0.5 + 0.5 * random.Value()), std::min(answer.retry_after, kLongestPause));
}

RandomSource& WebJitter() {
  static RandomSource jitter;
  return jitter;
}

void SendWebRequest(WebRequest request, std::function<void(const WebAnswer&)> done) {
  ++s_in_flight;
  std::string host(HostOf(request.address));
  std::string kind = request.kind.empty() ? request.address + ' ' + request.body : request.kind;
  const std::string* failure = s_back_off.HeldBackBy(host, Now(), kind);
  if (!failure && !request.held_back_with.empty()) failure = s_back_off.HeldBackBy(host, Now(), request.held_back_with);
  if (failure) {
    // With the reason, so that the caller may tell what the host did.
    WebAnswer answer{.error = fmt::format("{} (not sent again yet)", *failure), .held_back = true};
    if (request.digest) request.digest(answer);
    s_held_back.emplace_back(std::move(done), std::move(answer));
    return;
  }
  Client().Add({std::move(request), std::move(done), std::move(host), std::move(kind)});
}

int WebRequestsInFlight() { return s_in_flight; }

bool WebHoldsBack() { return s_back_off.HoldsAnyBack(Now()); }

std::string PercentEncode(std::string_view text) {
  if (text.empty()) return {};
  const std::unique_ptr<char, void (*)(void*)> encoded(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
  return encoded.get();
}

}  // namespace vantora
