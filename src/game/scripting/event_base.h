#pragma once

#include <algorithm>

#include "engine/world/component.h"

namespace vantora {

/// Marks an action of the level script. Each one acts when its object gets "OnRunEvent". Messages reach disabled
/// components too, so each checks for itself that it is enabled. What is not set is skipped.
class EventBase : public Component {};

/// Acts on each entry when its `delay` has passed, counted from the start. Entries that are due act at once.
template <class Entry, class Action>
Routine ActInTurnCR(std::vector<Entry> entries, Action action) {
  float previous_delay = 0;
  for (const Entry& entry : entries) {
    const float wait = entry.delay - std::exchange(previous_delay, entry.delay);
    if (wait > 0) co_await Seconds(wait);
    action(entry);
  }
}

/// The same on `owner`, but a list without any delay needs no routine, and so works on an object that was switched off.
template <class Entry, class Action>
void ActInTurn(Component& owner, const std::vector<Entry>& entries, Action action) {
  if (std::ranges::any_of(entries, [](const Entry& entry) { return entry.delay != 0; })) {
    owner.StartRoutine(ActInTurnCR(entries, action));
  } else {
    std::ranges::for_each(entries, action);
  }
}

}  // namespace vantora
