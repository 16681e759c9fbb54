/*
 * Hands a component's requests, with the component itself as their owner, to the lifecycle, the
 * routine scheduler and the timers, and calls described methods by name.
 */
#include "engine/world/component.h"

#include "engine/world/lifecycle.h"
#include "engine/world/scheduler.h"
#include "engine/world/type.h"

namespace vantora {

void Component::SetEnabled(bool enabled) {
  // Setting the same value again does nothing. Before creation only the flag is stored, and no
  // callbacks are brought into line with it.
  if (std::exchange(m_enabled, enabled) != enabled && m_created) Lifecycle::Reconcile(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, MessageName name) {
  return RoutineScheduler::Start(*this, std::move(routine), name.Id());
}

void Component::StopRoutines(MessageName name) { RoutineScheduler::StopAll(*this, name.Id()); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

void Component::StartTimer(float delay, float period, std::function<void()> action) {
  Timers::Start(*this, delay, period, std::move(action));
}

void Component::CancelTimers() { Timers::Cancel(*this); }

bool Component::Call(MessageName name, const Argument& argument) {
  const MethodInfo* method = m_type->FindMethod(name);
  if (!method) return false;
  try {
    method->call(*this, *method, argument);
  } catch (const std::exception& failure) {
    // The failure is reported here and goes no further, so true means that the method was found,
    // not that it succeeded.
    ReportFailure(this, std::runtime_error(std::string(name.Text()) + ": " + failure.what()));
  }
  return true;
}

}  // namespace vantora
