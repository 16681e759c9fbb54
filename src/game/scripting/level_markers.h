/*
 * Declares inert components: their fields hold level data that no method here reads, and their run
 * handlers have empty bodies.
 */
#pragma once

#include "game/core/mission_id.h"
#include "game/scripting/event_base.h"

// Components that a level may carry as notes. None of them does anything.

namespace vantora {

// It has no fields or messages, so it needs no Describe.
class TriggerGizmos : public Component {};
class WorldClipper : public Component {};

class AnimationGizmo : public Component {
 public:
  static void Describe(Type<AnimationGizmo>& type);

  Ref<Object> child_obj;
};

class EventFog : public Component {
 public:
  static void Describe(Type<EventFog>& type);

  float fog_intensity = 1;
};

class EventLoadScene : public Component {
 public:
  static void Describe(Type<EventLoadScene>& type);

  // The braces value-initialise it, so a level that leaves it out still gets a defined value.
  MissionId mission_id{};
};

class EventMissionStart : public EventBase {
 public:
  static void Describe(Type<EventMissionStart>& type);

  void OnRunEvent() {}
};

class EventShowText : public Component {
 public:
  static void Describe(Type<EventShowText>& type);

  void OnRunEvent() {}
};

}  // namespace vantora
