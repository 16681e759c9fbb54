/*
 * Turns occurrences in the level into "OnRunEvent". An engine callback or message arrives at a
 * handler, which checks the kind and the game mode and then calls the virtual RunEvents; Count
 * decides there whether this occurrence fires and uses up the count. The derived triggers add
 * conditions before that call or change where the message goes and how often. "RunEvents" sent
 * directly passes over the kind and mode checks, but not the count.
 */
#include "game/scripting/trigger.h"

#include "engine/physics/collider.h"
#include "engine/world/type.h"
#include "game/destruction/destroyable.h"
#include "game/enemies/attack_spline.h"
#include "game/scripting/level_filter.h"
#include "game/scripting/script_checks.h"

namespace vantora {

using enum TriggerMessage;

VANTORA_COMPONENT(Trigger);

// RunEvents is virtual, so a call through the pointer registered here reaches a derived trigger's
// override.
void Trigger::Describe(Type<Trigger>& type) {
  type.Field("trigger_count", &Trigger::trigger_count)
      .Field("trigger_after_count", &Trigger::trigger_after_count)
      .Field("trigger_message", &Trigger::trigger_message)
      .Field("arcade", &Trigger::arcade)
      .Field("survival", &Trigger::survival)
      .Watch("m_triggered", &Trigger::m_triggered)
      .Message("RunEvents", &Trigger::RunEvents)
      .Message("OnTriggerEnterMy", &Trigger::OnTriggerEnterMy)
      .Message("OnDestroyMy", &Trigger::OnDestroyMy)
      .Message("OnPathDestroy", &Trigger::OnPathDestroy)
      .Message("OnSpawn", &Trigger::OnSpawn)
      .Message("OnRunTrigger", &Trigger::OnRunTrigger)
      .Message("OnSpawnedDestroyed", &Trigger::OnSpawnedDestroyed)
      .Message("OnTriggerEnable", &Trigger::OnTriggerEnable)
      .Message("OnTriggerDisable", &Trigger::OnTriggerDisable);
}

// The spawner is told of this trigger just when it waits for that kind, so others on the same
// object leave the spawner alone.
void Trigger::OnCreate() {
  const Ref<attack_spline> spawner = Get<attack_spline>();
  if (spawner && trigger_message == TM_OnSpawnedDestroyed) spawner->SetOnSpawnedDestroyedTrigger(this);
}

bool Trigger::IsValidForGameMode() const { return AllowsGameMode(arcade, survival); }

void Trigger::Occur(TriggerMessage kind) {
  if (WaitsFor(kind)) RunEvents();
}

// With a count of 3 and trigger_after_count, the occurrences take it to 2, 1 and 0, and the third
// alone fires. Without the flag all three fire. At 0 the trigger is no longer armed, which also
// keeps the count from falling to -1 and so becoming unlimited.
bool Trigger::Count() {
  if (!IsArmed()) return false;
  if (trigger_count != kUnlimited && --trigger_count > 0 && trigger_after_count) return false;
  m_triggered = true;
  return true;
}

bool Trigger::RunEvents() {
  if (!Count()) return false;
  GetObject().Send("OnRunEvent");
  return true;
}

void Trigger::CheckContent(std::vector<std::string>& problems) const {
  // Relies on the contact kinds standing next to each other in the enum, from enter to stay.
  const bool contact = trigger_message >= TM_OnTriggerEnter && trigger_message <= TM_OnTriggerStay;
  if (contact && !GetType().IsA("TriggerEx")) problems.push_back("only a TriggerEx notices contacts");
  if (trigger_message == TM_OnDamage && !GetType().FindMethod("OnDamage")) {
    problems.push_back("only a TriggerEx or a TriggerHealth notices damage");
  }
  if (trigger_message == TM_OnSpawnedDestroyed && !Get<attack_spline>()) {
    problems.push_back("TM_OnSpawnedDestroyed needs an attack_spline on the same object");
  }
  // A counted trigger stops by itself, so only unlimited ones are searched for loops.
  if (trigger_count == kUnlimited) CheckForEndlessRun(GetObject(), problems);
}

VANTORA_COMPONENT(TriggerEx);

void TriggerEx::Describe(Type<TriggerEx>& type) {
  type.Base<Trigger>()
      .Field("send_run_event", &TriggerEx::send_run_event)
      .Field("easy_difficulty", &TriggerEx::easy_difficulty)
      .Field("medium_difficulty", &TriggerEx::medium_difficulty)
      .Field("hard_difficulty", &TriggerEx::hard_difficulty)
      .Field("on_trigger_layer_mask", &TriggerEx::on_trigger_layer_mask)
      .Field("on_trigger_stay_repeat_delay", &TriggerEx::on_trigger_stay_repeat_delay)
      .Message("OnDamage", &TriggerEx::OnDamage);
}

bool TriggerEx::IsValidForGameMode() const {
  return Trigger::IsValidForGameMode() && AllowsDifficulty(easy_difficulty, medium_difficulty, hard_difficulty);
}

// The base call counts and sends to the own object first; a refused occurrence reaches neither
// object.
bool TriggerEx::RunEvents() {
  if (!Trigger::RunEvents()) return false;
  if (send_run_event) send_run_event->Send("OnRunEvent");
  return true;
}

bool TriggerEx::WaitsForContact(TriggerMessage kind, const Collider& other) const {
  return WaitsFor(kind) && on_trigger_layer_mask.Has(other.GetObject().Layer());
}

void TriggerEx::OnTriggerEnter(Collider& other) {
  if (WaitsForContact(TM_OnTriggerEnter, other)) RunEvents();
}

void TriggerEx::OnTriggerExit(Collider& other) {
  if (WaitsForContact(TM_OnTriggerExit, other)) RunEvents();
}

// Contact that goes on is reported repeatedly, so firings are spaced by scene time. With a delay
// of 1 and a firing at 5 s, a report at 6 s is still refused and one at 6.1 s passes. The time is
// noted before RunEvents, whether or not the count then lets it fire.
void TriggerEx::OnTriggerStay(Collider& other) {
  if (!WaitsForContact(TM_OnTriggerStay, other) || Clock::Scale() == 0) return;
  if (Clock::SceneTime() - m_last_trigger_stay_time <= on_trigger_stay_repeat_delay) return;
  m_last_trigger_stay_time = Clock::SceneTime();
  RunEvents();
}

VANTORA_COMPONENT(TriggerHealth);

void TriggerHealth::Describe(Type<TriggerHealth>& type) {
  type.Base<Trigger>()
      .Field("send_run_event", &TriggerHealth::send_run_event)
      .Field("health", &TriggerHealth::health)
      .Field("destroyable_ptr", &TriggerHealth::destroyable_ptr)
      .Message("OnDamage", &TriggerHealth::OnDamage);
}

// Health equal to the threshold counts as reached. Without a watched destroyable, damage does
// nothing.
void TriggerHealth::OnDamage() {
  if (destroyable_ptr && destroyable_ptr->GetHealth() <= health) Occur(TM_OnDamage);
}

// Calls Count itself instead of Trigger::RunEvents, which would send to the own object as well.
bool TriggerHealth::RunEvents() {
  if (!Count()) return false;
  (send_run_event ? *send_run_event : GetObject()).Send("OnRunEvent");
  return true;
}

VANTORA_COMPONENT(TriggerLoop);

void TriggerLoop::Describe(Type<TriggerLoop>& type) {
  type.Base<Trigger>().Field("loop_delay", &TriggerLoop::loop_delay);
}

// Merely being disabled does not end a routine, so a loop from before may still be waiting: it would double the rate.
void TriggerLoop::OnEnable() {
  // This must come before Trigger::OnEnable, which can fire on TM_OnEnable and start a new loop
  // that would then be stopped. A stopped routine does not reach its last line, so m_inside is
  // cleared here by hand.
  StopAllRoutines();
  m_inside = false;
  Trigger::OnEnable();
}

bool TriggerLoop::RunEvents() {
  // A further occurrence during a loop still fires and uses up the count, but m_inside keeps it
  // from starting a second loop.
  if (!Trigger::RunEvents() || std::exchange(m_inside, true)) return false;
  StartRoutine(LoopCR());
  return true;
}

// With a count of 3, no trigger_after_count and a delay of 0.05, the delay is raised to 0.1. The
// first firing has left 2, so the loop fires twice more and ends.
Routine TriggerLoop::LoopCR() {
  constexpr float kShortestDelay = 0.1f;
  loop_delay = std::max(loop_delay, kShortestDelay);
  while (IsArmed()) {
    co_await Seconds(loop_delay);
    // The qualified call skips the override, which is for starting loops. It checks again whether
    // the trigger is armed, as that may have changed during the wait.
    Trigger::RunEvents();
  }
  m_inside = false;
}

}  // namespace vantora
