#pragma once

#include "engine/world/component.h"

namespace vantora {

class Wheel;

/// Drives the wheels of a vehicle that physics moves.
class Vehicle : public Component {
 public:
  static void Describe(Type<Vehicle>& type);

  std::vector<Ref<Wheel>> wheel_colliders;
  float wheel_torque = 5;

  void OnStart() override;
};

/// Brings a trailer or the like to its vehicle at each spawn, and breaks the joint between them at its death.
class ai_vehicle : public Component {
 public:
  static void Describe(Type<ai_vehicle>& type);

  Ref<Object> linked_model_root;  ///< Carries the joint.

  Routine OnSpawn();
  void OnDestroyMy();
};

}  // namespace vantora
