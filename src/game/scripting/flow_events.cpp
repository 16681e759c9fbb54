/*
 * Passes a run on from one object to others, either as a named message or as the message that runs
 * the target. The single events build a receiver list through Addressees and send to it at once,
 * while the list events hand their entries to ActInTurn with a lambda that does the sending. Both
 * ways end in Run or Deliver, which skip a null target, so an unset reference sends nothing.
 * EventSeekAttack stands apart: it steers the camera rail and sends no message.
 */
#include "game/scripting/flow_events.h"

#include "engine/world/type.h"
#include "game/player/camera_movement.h"
#include "game/scripting/script_checks.h"
#include "game/scripting/trigger.h"

namespace vantora {
namespace {

void Run(Object* target) {
  if (target) target->Send(EventRun::RunMessage(*target));
}

// An empty message name is skipped like a null target, because entries of a message list arrive
// here unchecked.
void Deliver(Object* target, const std::string& message, const Ref<Object>& parameter) {
  if (target && !message.empty()) target->Send(message, parameter);
}

}  // namespace

// Duplicates are kept: if the parent is also the root and both are asked for, it is listed twice
// and gets the message twice.
std::vector<Ref<Object>> Addressees(Object& sender, bool parent, bool root, Object* other) {
  std::vector<Ref<Object>> addressees;
  if (parent && sender.Parent()) addressees.push_back(sender.Parent());
  if (root) addressees.push_back(sender.Root());
  if (other) addressees.push_back(other);
  return addressees;
}

VANTORA_COMPONENT(EventMessage);

void EventMessage::Describe(Type<EventMessage>& type) {
  // OnRunEvent is also the name that RunMessage returns for an object without a Trigger, so the
  // two strings must stay the same for EventRun to reach this event.
  type.Field("send_to_object", &EventMessage::send_to_object)
      .Field("message_string", &EventMessage::message_string)
      .Field("message_param", &EventMessage::message_param)
      .Field("send_to_parent", &EventMessage::send_to_parent)
      .Field("send_to_root", &EventMessage::send_to_root)
      .Field("send_self_as_param", &EventMessage::send_self_as_param)
      .Message("OnRunEvent", &EventMessage::OnRunEvent);
}

std::vector<Ref<Object>> EventMessage::Receivers() const {
  return Addressees(GetObject(), send_to_parent, send_to_root, send_to_object);
}

void EventMessage::OnRunEvent() {
  if (!IsEnabled() || message_string.empty()) return;
  // This overwrites the field itself, so a parameter set in the level is gone after the first such
  // run.
  if (send_self_as_param) message_param = GetObject();
  // The list is complete before the first send, so a receiver that moves this object to another
  // parent does not change who else is told.
  for (Object* receiver : Receivers()) Deliver(receiver, message_string, message_param);
}

void EventMessage::CheckContent(std::vector<std::string>& problems) const {
  CheckReceiver(send_to_object, message_string, problems);
  CheckForEndlessRun(GetObject(), problems);
}

void EventMessageList::EventMessageInfo::Describe(Type<EventMessageInfo>& type) {
  type.Field("send_to_object", &EventMessageInfo::send_to_object)
      .Field("message_string", &EventMessageInfo::message_string)
      .Field("message_param", &EventMessageInfo::message_param)
      .Field("delay", &EventMessageInfo::delay);
}

VANTORA_COMPONENT(EventMessageList);

void EventMessageList::Describe(Type<EventMessageList>& type) {
  type.Field("messages_list", &EventMessageList::messages_list).Message("OnRunEvent", &EventMessageList::OnRunEvent);
}

void EventMessageList::OnRunEvent() {
  if (!IsEnabled()) return;
  ActInTurn(*this, messages_list, [](const EventMessageInfo& entry) {
    Deliver(entry.send_to_object, entry.message_string, entry.message_param);
  });
}

void EventMessageList::CheckContent(std::vector<std::string>& problems) const {
  for (const EventMessageInfo& entry : messages_list)
    CheckReceiver(entry.send_to_object, entry.message_string, problems);
  CheckForEndlessRun(GetObject(), problems);
}

VANTORA_COMPONENT(EventRun);

void EventRun::Describe(Type<EventRun>& type) {
  type.Field("send_to_object", &EventRun::send_to_object)
      .Field("send_to_parent", &EventRun::send_to_parent)
      .Field("send_to_root", &EventRun::send_to_root)
      .Message("OnRunEvent", &EventRun::OnRunEvent);
}

// The choice is made from the target's components at each call, so a Trigger takes precedence even
// on an object that carries events as well.
MessageName EventRun::RunMessage(const Object& target) {
  return target.Get<Trigger>() ? MessageName("OnRunTrigger") : MessageName("OnRunEvent");
}

std::vector<Ref<Object>> EventRun::Receivers() const {
  std::vector<Ref<Object>> receivers = Addressees(GetObject(), send_to_parent, send_to_root, send_to_object);
  // The own object can get in, for instance as send_to_object, and sending to it could run this
  // event again from within itself without end.
  std::erase(receivers, &GetObject());
  return receivers;
}

void EventRun::OnRunEvent() {
  if (IsEnabled()) std::ranges::for_each(Receivers(), Run);
}

void EventRun::CheckContent(std::vector<std::string>& problems) const { CheckForEndlessRun(GetObject(), problems); }

void EventRunList::EventRunInfo::Describe(Type<EventRunInfo>& type) {
  type.Field("send_to_object", &EventRunInfo::send_to_object).Field("delay", &EventRunInfo::delay);
}

VANTORA_COMPONENT(EventRunList);

void EventRunList::Describe(Type<EventRunList>& type) {
  type.Field("run_events_list", &EventRunList::run_events_list).Message("OnRunEvent", &EventRunList::OnRunEvent);
}

void EventRunList::OnRunEvent() {
  if (IsEnabled()) ActInTurn(*this, run_events_list, [](const EventRunInfo& entry) { Run(entry.send_to_object); });
}

void EventRunList::CheckContent(std::vector<std::string>& problems) const { CheckForEndlessRun(GetObject(), problems); }

VANTORA_COMPONENT(EventSeekAttack);

void EventSeekAttack::Describe(Type<EventSeekAttack>& type) {
  type.Field("attack_or_trigger", &EventSeekAttack::attack_or_trigger)
      .Field("delay", &EventSeekAttack::delay)
      .Message("OnRunEvent", &EventSeekAttack::OnRunEvent);
}

Routine EventSeekAttack::OnRunEvent() {
  if (!IsEnabled() || !attack_or_trigger || !camera_movement::s_instance) co_return;
  // A zero or negative delay skips the wait, and the routine goes straight on to the seek.
  if (delay > 0) co_await Seconds(delay);
  camera_movement::s_instance->SeekTrigger(attack_or_trigger);
}

}  // namespace vantora
