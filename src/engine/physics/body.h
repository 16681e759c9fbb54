#pragma once

#include <memory>

#include "engine/world/component.h"

namespace vantora {

struct BodyProxy;

/// How a push counts: the first two act over the next physics step, the others at once.
enum class Push { kForce, kAcceleration, kImpulse, kVelocityChange };

/// Makes the colliders at and below its object one moving thing. A dynamic body moves its object; a kinematic one is
/// moved by it. Setting the object's pose teleports either. Fields may be written at any time.
class Body : public Component {
 public:
  static void Describe(Type<Body>& type);
  Body();
  ~Body() override;

  bool kinematic = false;
  bool use_gravity = true;
  bool interpolate = false;  ///< Smooths the object's pose between steps.
  float mass = 1;
  float drag = 0;
  float angular_drag = 0.05f;
  float max_angular_speed = 7;  ///< Radians a second.
  bool freeze_rotation = false;
  Vec3 velocity;
  Vec3 angular_velocity;  ///< Radians a second, about the world's axes.

  // A kinematic body ignores all of these. The local forms take the object's own axes.
  void AddForce(Vec3 force, Push push = Push::kForce);
  void AddLocalForce(Vec3 force, Push push = Push::kForce);
  void AddForceAt(Vec3 force, Vec3 point, Push push = Push::kForce);
  void AddTorque(Vec3 torque, Push push = Push::kForce);
  void AddLocalTorque(Vec3 torque, Push push = Push::kForce);
  /// Away from `center`, fading to nothing at `radius`; 0 means everywhere, at full strength. `lift` lowers the point
  /// that it seems to come from.
  void AddExplosionForce(float force, Vec3 center, float radius, float lift = 0, Push push = Push::kForce);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct BodyProxy;

  std::unique_ptr<BodyProxy> m_proxy;
};

}  // namespace vantora
