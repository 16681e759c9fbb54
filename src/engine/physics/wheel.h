#pragma once

#include "engine/world/component.h"

namespace vantora {

/// A sprung wheel under the nearest body above it. It feels for the ground along its object's down direction and
/// drives along its forward one.
class Wheel : public Component {
 public:
  static void Describe(Type<Wheel>& type);

  float radius = 0.5f;
  float travel = 0.5f;  ///< How far the spring reaches below the object.
  float spring = 20;    ///< Force at full compression, for each unit of the body's mass.
  float damper = 2;
  float grip = 4;  ///< How fast sideways sliding dies away, each second.
  float motor_torque = 0;
  float brake_torque = 0;
  float steer_angle = 0;  ///< Degrees.
  LayerMask ground = 1;

  float TurnsPerMinute() const { return m_turns_per_minute; }

  void OnPhysicsStep() override;

 private:
  float m_turns_per_minute = 0;
};

}  // namespace vantora
