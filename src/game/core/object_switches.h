#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Switches its object off, or puts it somewhere else, as soon as it is created.
class DeactivateOnAwake : public Component {
 public:
  static void Describe(Type<DeactivateOnAwake>& type);

  bool deactivate = true;
  bool use_start_pos = false;
  bool start_pos_is_local_pos = false;
  Vec3 start_pos;

  void OnCreate() override;
};

/// Whenever it is switched on, switches other objects off, with all that is below them.
class EnableDeactivateObjects : public Component {
 public:
  static void Describe(Type<EnableDeactivateObjects>& type);

  std::vector<Ref<Object>> deactivate_objects;

  void OnEnable() override;
};

}  // namespace vantora
