/*
 * Makes level events take effect. A component here registers its fields and its "OnRunEvent"
 * handler in Describe, and that message, which a trigger sends, makes the handler act if the
 * component is enabled. The plain events finish within the call, while the delayed ones and the
 * pose move start a routine that goes on over later frames. The pose move keeps its progress in
 * members, so one component runs one move at a time.
 */
#include "game/scripting/object_events.h"

#include "engine/world/type.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/destroyable_simple.h"
#include "game/player/player_controller.h"

namespace vantora {
namespace {

// Serves both delayed events, with the flag choosing between on and off. The lambda holds its own
// copy of the flag because the action can run on later frames, after this call has returned. An
// entry whose object is unset or gone does nothing.
Routine SwitchInTurnCR(const std::vector<DelayedObject>& entries, bool active) {
  return ActInTurnCR(entries, [active](const DelayedObject& entry) {
    if (entry.game_object) entry.game_object->SetActive(active);
  });
}

}  // namespace

VANTORA_COMPONENT(EventActivate);

void EventActivate::Describe(Type<EventActivate>& type) {
  type.Field("activate_objects", &EventActivate::activate_objects).Message("OnRunEvent", &EventActivate::OnRunEvent);
}

void EventActivate::OnRunEvent() {
  if (IsEnabled()) SetAllActive(activate_objects, true);
}

VANTORA_COMPONENT(EventDeactivate);

void EventDeactivate::Describe(Type<EventDeactivate>& type) {
  type.Field("deactivate_objects", &EventDeactivate::deactivate_objects)
      .Message("OnRunEvent", &EventDeactivate::OnRunEvent);
}

void EventDeactivate::OnRunEvent() {
  if (IsEnabled()) SetAllActive(deactivate_objects, false);
}

void DelayedObject::Describe(Type<DelayedObject>& type) {
  type.Field("game_object", &DelayedObject::game_object).Field("delay", &DelayedObject::delay);
}

VANTORA_COMPONENT(EventActivateDelayed);

void EventActivateDelayed::Describe(Type<EventActivateDelayed>& type) {
  type.Field("activate_objects", &EventActivateDelayed::activate_objects)
      .Message("OnRunEvent", &EventActivateDelayed::OnRunEvent);
}

void EventActivateDelayed::OnRunEvent() {
  if (IsEnabled()) StartRoutine(SwitchInTurnCR(activate_objects, true));
}

VANTORA_COMPONENT(EventDeactivateDelayed);

void EventDeactivateDelayed::Describe(Type<EventDeactivateDelayed>& type) {
  type.Field("deactivate_objects", &EventDeactivateDelayed::deactivate_objects)
      .Message("OnRunEvent", &EventDeactivateDelayed::OnRunEvent);
}

void EventDeactivateDelayed::OnRunEvent() {
  if (IsEnabled()) StartRoutine(SwitchInTurnCR(deactivate_objects, false));
}

VANTORA_COMPONENT(EventSetParent);

void EventSetParent::Describe(Type<EventSetParent>& type) {
  type.Field("m_transform", &EventSetParent::m_transform)
      .Field("m_parent", &EventSetParent::m_parent)
      .Message("OnRunEvent", &EventSetParent::OnRunEvent);
}

// An empty m_transform makes this do nothing, but an empty m_parent is passed on, since that is
// how an object is made a root.
void EventSetParent::OnRunEvent() {
  if (IsEnabled() && m_transform) m_transform->SetParent(m_parent);
}

VANTORA_COMPONENT(EventPosRotLerp);

void EventPosRotLerp::Describe(Type<EventPosRotLerp>& type) {
  type.Field("animated_transform", &EventPosRotLerp::animated_transform)
      .Field("pos_rot_transform", &EventPosRotLerp::pos_rot_transform)
      .Field("anim_length", &EventPosRotLerp::anim_length)
      .Field("change_position", &EventPosRotLerp::change_position)
      .Field("change_rotation", &EventPosRotLerp::change_rotation)
      .Field("smooth", &EventPosRotLerp::smooth)
      .Message("OnRunEvent", &EventPosRotLerp::OnRunEvent);
}

// Both poses are read here, so the target may move afterwards without changing the end of the
// move. A second run during a move begins from wherever the object is by then, with the clock back
// at 0, and so does not jump.
void EventPosRotLerp::OnRunEvent() {
  if (!IsEnabled() || !animated_transform || !pos_rot_transform) return;
  anim_time = 0;
  start_pos = animated_transform->Position();
  start_rot = animated_transform->Rotation();
  end_pos = pos_rot_transform->Position();
  end_rot = pos_rot_transform->Rotation();
  // Two moves at once would share the one clock, and so run at double speed.
  StopAllRoutines();
  StartRoutine(MoveCR());
}

// Each frame places the object first and advances the clock afterwards. With an anim_length of 1
// and frames of 0.4 s it is placed at progress 0, 0.4 and 0.8; the clock then reads 1.2 and the
// loop ends. An anim_length of 0 or less skips the loop, which also avoids dividing by zero, and
// the object takes the end pose at once.
Routine EventPosRotLerp::MoveCR() {
  while (anim_time < anim_length) {
    const float progress = smooth ? SmoothStep(anim_time / anim_length) : anim_time / anim_length;
    Place(Lerp(start_pos, end_pos, progress), Slerp(start_rot, end_rot, progress));
    // A pause holds the clock but not the routine, which goes on putting the object at the same
    // pose.
    if (!player_controller::s_paused) anim_time += Clock::Delta();
    co_await NextFrame();
  }
  // The last step in the loop falls short of the end, so the exact pose is set here.
  Place(end_pos, end_rot);
}

// Checks the object again because it may disappear between two frames of a move. Position and
// rotation are switched separately, so the part left out stays free for other code to change.
void EventPosRotLerp::Place(Vec3 position, Quat rotation) {
  if (!animated_transform) return;
  if (change_position) animated_transform->SetPosition(position);
  if (change_rotation) animated_transform->SetRotation(rotation);
}

VANTORA_COMPONENT(EventCopyHealth);

void EventCopyHealth::Describe(Type<EventCopyHealth>& type) {
  type.Field("source_destroyable", &EventCopyHealth::source_destroyable)
      .Field("dest_destroyable", &EventCopyHealth::dest_destroyable)
      .Message("OnRunEvent", &EventCopyHealth::OnRunEvent);
}

// Copies the value once, at the run; later damage to the source does not carry over.
void EventCopyHealth::OnRunEvent() {
  if (IsEnabled() && source_destroyable && dest_destroyable)
    dest_destroyable->SetCurrentHealth(source_destroyable->GetHealth());
}

VANTORA_COMPONENT(EventBuildingsDestroyable);

void EventBuildingsDestroyable::Describe(Type<EventBuildingsDestroyable>& type) {
  type.Field("buildings_destroyable", &EventBuildingsDestroyable::buildings_destroyable)
      .Message("OnRunEvent", &EventBuildingsDestroyable::OnRunEvent);
}

// The flag is static, so it outlasts this component's run and the latest event to run decides its
// value.
void EventBuildingsDestroyable::OnRunEvent() {
  if (IsEnabled()) DestroyableSimple::s_buildings_destroyable = buildings_destroyable;
}

}  // namespace vantora
