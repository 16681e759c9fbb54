/*
 * Estimates the server's time as its last answer plus the device time that has passed since.
 * CoStart waits for the first connection probe, tries one fetch and sets initialized whatever the
 * outcome. CoUpdate then moves timeNow forward on each pass and fetches again when the last fetch
 * is old or the connection has come back. The times are static, so they outlast the instance.
 */
#include "game/online/internet_time.h"

#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/online/connection_checker.h"
#include "game/online/pending.h"
#include "services/services.h"

namespace vantora {
namespace {

constexpr std::chrono::minutes kFetchPeriod(30);
constexpr float kFetchDelay = 0.5f;

}  // namespace

VANTORA_COMPONENT(InternetTime);
VANTORA_CLASS_STATE(InternetTime, ClassState::StartingValues(InternetTime::s_instance, InternetTime::parseUTC,
                                                             InternetTime::startTime, InternetTime::timeNow,
                                                             InternetTime::lastCheckTime));

void InternetTime::Describe(Type<InternetTime>& type) { type.Watch("initialized", &InternetTime::initialized); }

Ref<InternetTime> InternetTime::Instance() {
  if (!s_instance) s_instance = Object::Create("0_InternetTime")->Add<InternetTime>();
  return s_instance;
}

bool InternetTime::Initialized() { return Instance()->initialized; }

// If the server answered 12:00 when the device showed 15:00, then at a timeNow of 15:10 the result
// is 12:10. Without an answer, or with a sum out of range, the device's clock stands in.
UtcTime InternetTime::UTCNow() {
  const UtcTime server_time = parseUTC + (timeNow - startTime);
  return parseUTC == kMinTime || server_time < kMinTime || server_time > kMaxTime ? Clock::UtcNow() : server_time;
}

UtcTime InternetTime::ShanghaiNow() { return UTCNow() + std::chrono::hours(8); }

void InternetTime::OnStart() { StartRoutine(CoStart()); }

Routine InternetTime::CoStart() {
  while (!ConnectionChecker::FirstTimeChecked()) co_await NextFrame();
  const Pending<> fetched;
  LoadInternetTime(fetched);
  while (!fetched.Ready()) co_await NextFrame();
  initialized = true;
  while (true) co_await CoUpdate();
}

Routine InternetTime::CoUpdate() {
  timeNow = Clock::UtcNow();
  // The absolute difference also catches a device clock that was set back by more than the period.
  const bool stale = std::chrono::abs(timeNow - lastCheckTime) > kFetchPeriod;
  if (ConnectionChecker::Connected() && (stale || !lastInternetStatusConnected)) {
    co_await Seconds(kFetchDelay);
    const Pending<> fetched;
    LoadInternetTime(fetched);
    while (!fetched.Ready()) co_await NextFrame();
  }
  lastInternetStatusConnected = ConnectionChecker::Connected();
}

void InternetTime::LoadInternetTime(std::function<void()> callback) {
  timeNow = Clock::UtcNow();
  // The callback must run on this path too, because the calling routines wait for it and would
  // otherwise never go on.
  if (gettingTime || !ConnectionChecker::Connected()) return callback();
  // Noted at the start rather than on success, so a failed fetch is not repeated on every pass.
  lastCheckTime = timeNow;
  gettingTime = true;
  const auto done = [self = Ref(this), callback](const StoreAnswer& answer) {
    if (answer.Succeeded()) {
      const auto* text = answer.value.As<std::string>();
      // An answer that can't be read resets parseUTC, which sends UTCNow back to the device's
      // clock. A failed request leaves the earlier answer in force.
      parseUTC = text ? ParseTime(*text).value_or(kMinTime) : kMinTime;
      startTime = timeNow = Clock::UtcNow();
    }
    if (self) self->gettingTime = false;
    callback();
  };
  // A request that could not be sent is reported as lost by hand, which clears gettingTime and
  // releases the waiting routine.
  if (!Services::Store().Send(StoreRequest::Call(kUtcTimeFunction), done)) done({StoreOutcome::kLost});
}

}  // namespace vantora
