#pragma once

#include "game/scripting/event_base.h"

// Events that switch and change objects. Delays are seconds from the run, in ascending order.

namespace vantora {

class destroyable;

class EventActivate : public EventBase {
 public:
  static void Describe(Type<EventActivate>& type);

  std::vector<Ref<Object>> activate_objects;

  void OnRunEvent();
};

class EventDeactivate : public EventBase {
 public:
  static void Describe(Type<EventDeactivate>& type);

  std::vector<Ref<Object>> deactivate_objects;

  void OnRunEvent();
};

struct DelayedObject {
  static void Describe(Type<DelayedObject>& type);

  Ref<Object> game_object;
  float delay = 0;
};

class EventActivateDelayed : public EventBase {
 public:
  static void Describe(Type<EventActivateDelayed>& type);
  using ActivateObjectInfo = DelayedObject;

  std::vector<ActivateObjectInfo> activate_objects;

  void OnRunEvent();
};

class EventDeactivateDelayed : public EventBase {
 public:
  static void Describe(Type<EventDeactivateDelayed>& type);
  using DeactivateObjectInfo = DelayedObject;

  std::vector<DeactivateObjectInfo> deactivate_objects;  ///< Its own object must come last: that ends the list.

  void OnRunEvent();
};

/// Re-parents an object where it stands.
class EventSetParent : public Component {
 public:
  static void Describe(Type<EventSetParent>& type);

  Ref<Object> m_transform;
  Ref<Object> m_parent;  ///< None makes it a root.

  void OnRunEvent();
};

/// Moves an object to the pose that another has at the run.
class EventPosRotLerp : public EventBase {
 public:
  static void Describe(Type<EventPosRotLerp>& type);

  Ref<Object> animated_transform;
  Ref<Object> pos_rot_transform;
  float anim_length = 1;  ///< Seconds.
  bool change_position = true;
  bool change_rotation = false;
  bool smooth = false;  ///< Eases in and out.

  void OnRunEvent();

 private:
  Routine MoveCR();
  void Place(Vec3 position, Quat rotation);

  Vec3 start_pos;
  Vec3 end_pos;
  Quat start_rot;
  Quat end_rot;
  float anim_time = 0;
};

class EventCopyHealth : public Component {
 public:
  static void Describe(Type<EventCopyHealth>& type);

  Ref<destroyable> source_destroyable;
  Ref<destroyable> dest_destroyable;

  void OnRunEvent();
};

/// Allows or forbids damage to every `DestroyableSimple`.
class EventBuildingsDestroyable : public Component {
 public:
  static void Describe(Type<EventBuildingsDestroyable>& type);

  bool buildings_destroyable = true;

  void OnRunEvent();
};

}  // namespace vantora
