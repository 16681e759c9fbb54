#pragma once

#include <optional>

#include "engine/world/component.h"

// Private to the engine.

namespace vantora {

/// Runs every routine, in one order: that of starting.
class RoutineScheduler {
 public:
  static RoutineHandle Start(Component& owner, Routine routine, std::uint64_t name);
  /// All of the owner's routines, or those of one name.
  static void StopAll(Component& owner, std::optional<std::uint64_t> name = std::nullopt);
  static void Stop(std::size_t index);

  static void ResumeDue();
  static void ResumeAtEndOfFrame();

 private:
  static void Resume(std::size_t index);
};

/// The components' repeating timers.
class Timers {
 public:
  static void Start(Component& owner, float delay, float period, std::function<void()> action);
  static void Cancel(Component& owner);
  static void FireDue();
};

}  // namespace vantora
