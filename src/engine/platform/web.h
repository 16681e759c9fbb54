#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/random.h"

namespace vantora {

struct WebAnswer;

struct WebRequest {
  std::string address;               ///< http or https.
  std::string body;                  ///< With one the request is a POST, else a GET.
  std::vector<std::string> headers;  ///< Each "Name: value".
  std::string authority_file;        ///< Certificates to trust in place of the system's.
  float timeout = 10;                ///< Real seconds for the whole exchange.
  /// A longer answer is an error, and one that says so is not read at all. The answer of a failure is read no further
  /// than 64 kB, which is more than enough for its reason.
  std::size_t size_limit = 32 << 20;
  /// Requests of one kind to one host are held back together after a refusal; empty for a kind that is this very
  /// request, the same address and body.
  std::string kind;
  /// Another kind whose refusal holds this request back too, though this one's own answer does not end it: a read made
  /// only for a save of that kind is not worth making while the save is held back.
  std::string held_back_with;
  /// Runs on the request's own thread once the answer is in, so that reading a long one holds up no frame, or at once
  /// for a request that is not sent. It may change the answer: an error that it sets counts as the host's failure, or
  /// as a refusal if the status is one.
  std::function<void(WebAnswer&)> digest;
};

struct WebAnswer {
  bool Succeeded() const { return error.empty(); }

  std::string error;       ///< Empty for a status of 200 to 299.
  int status = 0;          ///< 0 when no answer came.
  std::string body;        ///< Empty when the answer was cut short.
  bool held_back = false;  ///< Not sent, for the host failed just now; `error` gives its last reason.
  /// Set by a digest, with an error: the host answered, and is well, but did not do what this kind of request asks.
  bool refusal = false;
  /// Seconds that the host asked to be left alone for, with its failure; 0 if it did not say.
  double retry_after = 0;
};

/// Spaces out the requests to a host that keeps failing. After a failure the host is left alone for a while, twice as
/// long after each further failure in a row up to a cap, and a success ends that. It is kept by host rather than by
/// kind of request because a host that answers garbage does so to every kind, and each kind retrying on its own
/// would still swamp it. Half of each pause is drawn at random, so that devices that failed together part.
///
/// A refusal (a status of 400 to 499 other than 429, a 507 from a host that has no room for what it is asked to keep,
/// or an answer that the digest marks so) says that the host is well but will not do this: asking again at once would
/// only be refused again. It holds back the requests of that kind alone, in the same way, so that the others still go,
/// and only a success of that kind ends it: a full store still answers every read. But a host that refuses a second
/// kind before anything succeeds refuses all that it is asked, as one of another game does, and is held back as a
/// whole, as if it had failed.
class WebBackOff {
 public:
  static constexpr double kFirstPause = 0.5;   ///< Seconds.
  static constexpr double kLongestPause = 16;  ///< Seconds; short enough that a host that is back is soon found.

  /// The failure or refusal for which requests of `kind` to `host` are not to be sent now, or null. `now` is in
  /// seconds.
  const std::string* HeldBackBy(std::string_view host, double now, std::string_view kind = {}) const;
  void Record(std::string_view host, const WebAnswer& answer, double now, RandomSource& random,
              std::string_view kind = {});
  /// Whether some host, or some kind of request to one, is being left alone at `now`.
  bool HoldsAnyBack(double now) const;

 private:
  struct Pause {
    int failures = 0;  ///< In a row.
    double resume = 0;
    std::string error;
    std::string refused;  ///< Of a host: the kind refused last since its last success.
  };
  using Kind = std::pair<std::string, std::string>;

  static void Lengthen(Pause& pause, const WebAnswer& answer, double now, RandomSource& random);

  std::map<std::string, Pause, std::less<>> m_hosts;
  std::map<Kind, Pause> m_kinds;  ///< By host and kind, after refusals.
};

/// Sends a request on another thread, verifying certificates and following no redirection. `done` is called exactly
/// once, in the input phase of a later frame, unless the program ends first. While `WebBackOff` holds the host or the
/// kind of request back, nothing is sent and the answer is a failure, in the next frame.
void SendWebRequest(WebRequest request, std::function<void(const WebAnswer&)> done);

/// Where the random half of each pause of the back-off comes from. Assign to it to seed it.
RandomSource& WebJitter();

/// Requests whose `done` has not been called yet.
int WebRequestsInFlight();

/// Whether a request sent now to some host, or of some kind, would be held back rather than sent.
bool WebHoldsBack();

/// For a value in the query of an address: all but letters, digits and "-._~" is written as %XX.
std::string PercentEncode(std::string_view text);

}  // namespace vantora
