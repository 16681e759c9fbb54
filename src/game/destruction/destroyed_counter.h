#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Sends its own object "OnDestroyMy" once it has heard "OnPathDestroy" often enough, and at every one after that.
class destroyed_counter : public Component {
 public:
  static void Describe(Type<destroyed_counter>& type);

  int destroyed_count = 0;

  void OnPathDestroy();

  void OnCreate() override { m_destroyed_cnt = destroyed_count; }

 private:
  int m_destroyed_cnt = 0;
};

/// Counts the deaths of the objects that name it, and then destroys its own object or runs its trigger. It can go on to
/// count for a second object.
class destroyed_counter2 : public Component {
 public:
  static void Describe(Type<destroyed_counter2>& type);

  int destroyed_count = 0;
  bool run_events = false;  ///< Sends "RunEvents" instead of "OnForcedDestroy".
  int secondary_count = 0;  ///< Further deaths, after the first count.
  Ref<Object> secondary_object;

  void OnObjectDestroyed();

  void OnCreate() override { m_destroyed_cnt = destroyed_count; }

 private:
  int m_destroyed_cnt = 0;
  bool m_secondary = false;
};

}  // namespace vantora
