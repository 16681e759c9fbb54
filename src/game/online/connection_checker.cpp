/*
 * Probes two addresses in turn and keeps the result as the online state. `OnFrame` starts
 * `ProbeCR` when the last check is old enough, and `finished` keeps a second probe from starting
 * meanwhile. Other code forces an early probe by moving `lastCheckTime` back through
 * `CheckConnection`.
 */
#include "game/online/connection_checker.h"

#include "engine/base/class_state.h"
#include "engine/platform/device.h"
#include "engine/world/type.h"
#include "game/online/pending.h"
#include "services/host_paths.h"
#include "services/services.h"

namespace vantora {
namespace {

/// The size rules out the sign-in page with which a public network answers any address.
bool IsProbePicture(const WebAnswer& answer) {
  // Accepts bodies of 2 to 39 bytes.
  return answer.Succeeded() && answer.body.size() > 1 && answer.body.size() < 40;
}

}  // namespace

VANTORA_COMPONENT(ConnectionChecker);
VANTORA_CLASS_STATE(ConnectionChecker,
                    ClassState::StartingValues(ConnectionChecker::s_instance, ConnectionChecker::InternetReconnected));

void ConnectionChecker::Describe(Type<ConnectionChecker>& type) {
  type.Watch("hasInternetConnection", &ConnectionChecker::hasInternetConnection)
      .Watch("firstTimeChecked", &ConnectionChecker::firstTimeChecked)
      .Message("CheckConnection", &ConnectionChecker::CheckConnection);
}

// Asks the device as well, so a lost network counts at once, before the next probe.
bool ConnectionChecker::Connected() { return s_instance && s_instance->hasInternetConnection && FastCheckOK(); }
bool ConnectionChecker::FirstTimeChecked() { return s_instance && s_instance->firstTimeChecked; }
bool ConnectionChecker::FastCheckOK() { return Device::NetworkReachability() != Reachability::kNone; }
// Puts the last check 16 seconds back, past the limit of 15.
void ConnectionChecker::CheckConnection() { lastCheckTime = Clock::Now() - checkPeriod - 1; }

std::array<std::string, 2> ConnectionChecker::pingAddresses() {
  const auto& hosts = Services::Settings().probe_hosts;
  return {hosts[0] + kProbePaths[0], hosts[1] + kProbePaths[1]};
}

void ConnectionChecker::OnCreate() {
  s_instance = this;
  CheckConnection();
}

void ConnectionChecker::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void ConnectionChecker::OnAppPause(bool paused) {
  if (paused) return;
  // After a resume the game counts as online until a probe says otherwise, and an earlier failure
  // no longer leads to `InternetReconnected`.
  lostConnection = false;
  hasInternetConnection = true;
  firstTimeChecked = false;
  CheckConnection();
}

void ConnectionChecker::OnFrame() {
  if (finished && Clock::Now() - lastCheckTime > checkPeriod) {
    StartRoutine(ProbeCR());
  } else if (!FastCheckOK()) {
    hasInternetConnection = false;
  }
}

Routine ConnectionChecker::ProbeCR() {
  finished = false;
  bool online = false;
  const std::array addresses = pingAddresses();
  for (const std::string& address : addresses) {
    if (online || !FastCheckOK()) break;
    const Pending<WebAnswer> answer;
    Services::Fetch(address, answer);
    while (!answer.Ready()) co_await NextFrame();
    online = IsProbePicture(*answer);
  }
  hasInternetConnection = online;
  // A failed check is dated 15 - 5 = 10 seconds back, so the next comes after 5.
  lastCheckTime = Clock::Now() - (online ? 0 : checkPeriod - maxResponseTime);
  finished = firstTimeChecked = true;
  // The exchange stores the new state and yields the old one, so only a change from offline to
  // online raises the signal.
  if (std::exchange(lostConnection, !online) && online) InternetReconnected.Raise();
  co_await NextFrame();
}

}  // namespace vantora
