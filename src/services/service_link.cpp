/*
 * Counts and logs the requests of each link, decides which of them fail, and holds the answers in
 * one queue that all links share. A caller asks `Admit` first and hands the resulting answer to
 * `Deliver`; the hook in the input phase counts frames and runs what has come due.
 */
#include "services/service_link.h"

#include <map>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/platform/device.h"
#include "engine/world/event.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

constexpr std::size_t kLogLength = 1000;

std::int64_t s_frame = 0;
std::multimap<std::int64_t, std::function<void()>> s_answers;  ///< By the frame in which they are due.

void DeliverAnswers() {
  ++s_frame;
  while (!s_answers.empty() && s_answers.begin()->first <= s_frame) {
    // The entry leaves the queue before it runs, so an answer may add or drop others. What it adds
    // is due in the next frame at the earliest, so the loop ends.
    RunGuarded(nullptr, s_answers.extract(s_answers.begin()).mapped());
  }
}

const bool kHooked = Frame::Hook(Phase::kInput, DeliverAnswers);
}  // namespace

VANTORA_CLASS_STATE(ServiceLink, ClassState::Reset(Lasting::kProcess, [] {
                      s_frame = 0;
                      s_answers.clear();
                    }));

void ServiceLink::Describe(Type<ServiceLink>& type) {
  type.Watch("offline", &ServiceLink::offline)
      .Watch("fail_next", &ServiceLink::fail_next)
      .Watch("fail_only", &ServiceLink::fail_only)
      .Watch("delay", &ServiceLink::delay)
      .Watch("requests", &ServiceLink::requests)
      .Watch("held_back", &ServiceLink::held_back)
      .Watch("last_request", &ServiceLink::last_request);
}

bool ServiceLink::IsUp() const { return !offline && Device::NetworkReachability() != Reachability::kNone; }

bool ServiceLink::Admit(std::string request) {
  ++requests;
  last_request = request;
  if (log.size() == kLogLength) log.pop_front();
  log.push_back(std::move(request));
  // A link that is down fails the request without using up `fail_next`.
  if (!IsUp()) return false;
  if (fail_next <= 0 || !Contains(last_request, fail_only)) return true;
  --fail_next;
  return false;
}

void ServiceLink::Deliver(std::function<void()> answer, int extra_frames) const {
  // With `delay` 2 in frame 10 the answer is due in frame 13; a negative sum counts as 0.
  if (answer) s_answers.emplace(s_frame + 1 + std::max(0, delay + extra_frames), std::move(answer));
}

void ServiceLink::DropAnswers() { s_answers.clear(); }

}  // namespace vantora
