/*
 * Carries out the calls that content binds to an event, one binding after another, before the
 * event's code listeners hear of it.
 */
#include "engine/world/event.h"

#include "engine/world/lifecycle.h"

namespace vantora {

void RunGuarded(const Referable* where, const std::function<void()>& action) { Guard(where, action); }

void Binding::Call() const {
  if (!target) return;
  std::visit(
      [this]<class T>(const T& value) {
        // With no argument set, the method is called by name alone.
        if constexpr (std::is_same_v<T, std::monostate>) {
          target->Call(method);
        } else {
          target->Call(method, value);
        }
      },
      argument);
}

void Event::Raise() const {
  // A copy, because a call may rewire this event.
  for (const Binding& binding : std::vector(bindings)) binding.Call();
  Signal::Raise();
}

}  // namespace vantora
