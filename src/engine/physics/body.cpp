/*
 * Turns pushes into changes of the velocity fields, which `BodyProxy` hands to Bullet before a
 * step, so several pushes between steps simply add up. Linear pushes end in `AddForce` and turning
 * ones in `AddTorque`. Where the centre of mass or the inertia is needed, `Prepare` runs first to
 * bring Bullet's body up to date.
 */
#include "engine/physics/body.h"

#include "engine/physics/body_proxy.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/simulation.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

// With a step of 0.02 s, say, a force of 100 on a mass of 2 adds 100 * 0.02 / 2 = 1 to the
// velocity.
float Duration(Push push) { return push == Push::kForce || push == Push::kAcceleration ? Clock::kPhysicsStep : 1; }

bool FeelsMass(Push push) { return push == Push::kForce || push == Push::kImpulse; }

}  // namespace

VANTORA_COMPONENT(Body);

void Body::Describe(Type<Body>& type) {
  type.Field("kinematic", &Body::kinematic)
      .Field("use_gravity", &Body::use_gravity)
      .Field("interpolate", &Body::interpolate)
      .Field("mass", &Body::mass)
      .Field("drag", &Body::drag)
      .Field("angular_drag", &Body::angular_drag)
      .Field("max_angular_speed", &Body::max_angular_speed)
      .Field("freeze_rotation", &Body::freeze_rotation)
      .Field("velocity", &Body::velocity)
      .Field("angular_velocity", &Body::angular_velocity);
}

Body::Body() : m_proxy(std::make_unique<BodyProxy>(*this)) {}

Body::~Body() = default;

void Body::AddForce(Vec3 force, Push push) {
  if (!kinematic) velocity += force * Duration(push) / (FeelsMass(push) ? std::max(mass, 1e-4f) : 1);
}

void Body::AddLocalForce(Vec3 force, Push push) { AddForce(GetObject().DirectionToWorld(force), push); }

void Body::AddForceAt(Vec3 force, Vec3 point, Push push) {
  if (kinematic) return;
  AddForce(force, push);
  const Vec3 arm = point - FromBullet(m_proxy->Prepare().getCenterOfMassPosition());
  // The duration is applied here, hence the impulse. A push that ignores mass is multiplied by it,
  // because `AddTorque` divides by an inertia that grows with the mass.
  AddTorque(Cross(arm, force) * Duration(push) * (FeelsMass(push) ? 1 : mass), Push::kImpulse);
}

void Body::AddTorque(Vec3 torque, Push push) {
  if (kinematic) return;
  if (FeelsMass(push)) torque = FromBullet(m_proxy->Prepare().getInvInertiaTensorWorld() * ToBullet(torque));
  angular_velocity += torque * Duration(push);
}

void Body::AddLocalTorque(Vec3 torque, Push push) { AddTorque(GetObject().DirectionToWorld(torque), push); }

void Body::AddExplosionForce(float force, Vec3 center, float radius, float lift, Push push) {
  if (kinematic) return;
  const Vec3 offset = FromBullet(m_proxy->Prepare().getCenterOfMassPosition()) - center;
  const Vec3 away = Normalized(offset + kUp * lift);
  // `lift` bends only the direction. The fading uses the true distance: 4 units away with a radius
  // of 10 leaves 0.6 of the force.
  AddForce((away == kZero ? kUp : away) * force * (radius > 0 ? Clamp01(1 - Length(offset) / radius) : 1), push);
}

void Body::OnEnable() { Simulation::Add(*m_proxy); }

void Body::OnDisable() {
  Simulation::Remove(*m_proxy);
  velocity = angular_velocity = kZero;
}

}  // namespace vantora
