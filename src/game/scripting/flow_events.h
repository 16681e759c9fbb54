#pragma once

#include "game/scripting/event_base.h"

// Events that send messages and run other objects. To run an object is to send it "OnRunTrigger" if it has a `Trigger`,
// and "OnRunEvent" if not. Delays are seconds from the run, in ascending order.

namespace vantora {

/// Those of the sender's parent, its root and one other object that are asked for and exist, in that order.
std::vector<Ref<Object>> Addressees(Object& sender, bool parent, bool root, Object* other);

class EventMessage : public EventBase {
 public:
  static void Describe(Type<EventMessage>& type);

  Ref<Object> send_to_object;
  std::string message_string;  ///< A method that takes nothing or an object.
  Ref<Object> message_param;
  bool send_to_parent = false;
  bool send_to_root = false;
  bool send_self_as_param = false;

  std::vector<Ref<Object>> Receivers() const;
  void OnRunEvent();

  void CheckContent(std::vector<std::string>& problems) const override;
};

class EventMessageList : public EventBase {
 public:
  static void Describe(Type<EventMessageList>& type);

  struct EventMessageInfo {
    static void Describe(Type<EventMessageInfo>& type);

    Ref<Object> send_to_object;
    std::string message_string;
    Ref<Object> message_param;
    float delay = 0;
  };

  std::vector<EventMessageInfo> messages_list;

  void OnRunEvent();

  void CheckContent(std::vector<std::string>& problems) const override;
};

/// Runs other objects, never its own.
class EventRun : public EventBase {
 public:
  static void Describe(Type<EventRun>& type);

  Ref<Object> send_to_object;
  bool send_to_parent = false;
  bool send_to_root = false;

  /// The message that runs `target`.
  static MessageName RunMessage(const Object& target);

  std::vector<Ref<Object>> Receivers() const;
  void OnRunEvent();

  void CheckContent(std::vector<std::string>& problems) const override;
};

class EventRunList : public EventBase {
 public:
  static void Describe(Type<EventRunList>& type);

  struct EventRunInfo {
    static void Describe(Type<EventRunInfo>& type);

    Ref<Object> send_to_object;
    float delay = 0;
  };

  std::vector<EventRunInfo> run_events_list;

  void OnRunEvent();

  void CheckContent(std::vector<std::string>& problems) const override;
};

/// Makes a camera trigger or spawner the next one that the rail fires.
class EventSeekAttack : public Component {
 public:
  static void Describe(Type<EventSeekAttack>& type);

  Ref<Object> attack_or_trigger;
  float delay = 0;  ///< When a camera trigger runs this, give it some: with none the rail steps over the target.

  Routine OnRunEvent();
};

}  // namespace vantora
