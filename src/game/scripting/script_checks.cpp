/*
 * Finds faulty wiring in level content by reading the components, without sending anything. The
 * endless-run check starts from "OnRunEvent" on one object and collects the messages that would
 * follow in the same call, through events and unlimited triggers, until no new one turns up. If
 * the starting message is among them, the wiring is a loop. The receiver check is separate and
 * looks at a single message.
 */
#include "game/scripting/script_checks.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/world/type.h"
#include "game/scripting/flow_events.h"
#include "game/scripting/trigger.h"

namespace vantora {
namespace {

constexpr std::string_view kRunEvent = "OnRunEvent";

// Two deliveries are equal if they go to the same object and their message texts match, which is
// what lets a cycle be recognised.
struct Delivery {
  bool operator==(const Delivery&) const = default;

  const Object* receiver;
  std::string_view message;
};

/// Follows the messages that one message sets off within its own call.
class Cascade {
 public:
  // The list grows while it is walked, hence the index instead of iterators, and hence Follow
  // takes its argument by value: a reference into the vector would dangle once push_back
  // reallocates. The first delivery is not put on the list, so finding it there later means that
  // something sent it again.
  explicit Cascade(Delivery first) {
    Follow(first);
    for (std::size_t i = 0; i < m_deliveries.size(); ++i) Follow(m_deliveries[i]);
  }

  bool Includes(const Delivery& delivery) const { return std::ranges::count(m_deliveries, delivery) > 0; }

 private:
  // Refusing duplicates is what ends the walk when the wiring has a cycle.
  void Add(const Object* receiver, std::string_view message) {
    if (receiver && !Includes({receiver, message})) m_deliveries.push_back({receiver, message});
  }

  void AddRun(const Object* target) {
    if (target) Add(target, EventRun::RunMessage(*target).Text());
  }

  void Follow(Delivery delivery) {
    for (const Component* component : delivery.receiver->Components()) {
      if (!component->IsEnabled()) continue;
      if (delivery.message == kRunEvent) FollowEvent(*component);
      if (const auto* trigger = dynamic_cast<const Trigger*>(component)) FollowTrigger(*trigger, delivery.message);
    }
  }

  void FollowTrigger(const Trigger& trigger, std::string_view message) {
    // "RunEvents" fires a trigger whatever it waits for. Other messages must match by name:
    // "OnSpawn" fires one set to TM_OnSpawn.
    const bool fires = message == "RunEvents" || NameOf(trigger.trigger_message) == fmt::format("TM_{}", message);
    // A counted trigger runs out in the end, so a cycle through it is finite and is not followed.
    if (!fires || trigger.trigger_count != Trigger::kUnlimited) return;
    const auto* health = dynamic_cast<const TriggerHealth*>(&trigger);
    // Mirrors TriggerHealth::RunEvents, where the other object replaces its own; for TriggerEx,
    // below, it is an addition.
    Add(health && health->send_run_event ? health->send_run_event.Get() : &trigger.GetObject(), kRunEvent);
    if (const auto* extended = dynamic_cast<const TriggerEx*>(&trigger)) Add(extended->send_run_event, kRunEvent);
  }

  void FollowEvent(const Component& event) {
    if (const auto* run = dynamic_cast<const EventRun*>(&event)) {
      for (const Object* target : run->Receivers()) AddRun(target);
    } else if (const auto* message = dynamic_cast<const EventMessage*>(&event)) {
      for (const Object* target : message->Receivers()) Add(target, message->message_string);
    } else if (const auto* runs = dynamic_cast<const EventRunList*>(&event)) {
      for (const auto& entry : runs->run_events_list) {
        // The first delayed entry ends the search, as those after it are taken to be delayed too.
        // With delays 0, 0 and 2 the first two are followed.
        if (entry.delay > 0) break;
        AddRun(entry.send_to_object);
      }
    } else if (const auto* messages = dynamic_cast<const EventMessageList*>(&event)) {
      for (const auto& entry : messages->messages_list) {
        if (entry.delay > 0) break;
        Add(entry.send_to_object, entry.message_string);
      }
    }
  }

  std::vector<Delivery> m_deliveries;
};

}  // namespace

// For example, an object has an unlimited trigger and an EventMessage that sends "RunEvents" back
// to it. "OnRunEvent" leads to "RunEvents", the trigger answers with "OnRunEvent" on the same
// object, and that equals the start.
void CheckForEndlessRun(const Object& start, std::vector<std::string>& problems) {
  const Delivery run{&start, kRunEvent};
  if (Cascade(run).Includes(run))
    problems.push_back("its events run themselves again, with no delay or counted trigger between");
}

void CheckReceiver(const Object* receiver, const std::string& message, std::vector<std::string>& problems) {
  if (!receiver || message.empty()) return;
  // Disabled components count as handlers here, unlike in Cascade. A receiver with no components
  // is reported.
  const auto handles = [&](const Component* component) { return component->GetType().FindMethod(message) != nullptr; };
  if (std::ranges::none_of(receiver->Components(), handles)) {
    problems.push_back(fmt::format("nothing on {} handles \"{}\"", receiver->Path(), message));
  }
}

}  // namespace vantora
