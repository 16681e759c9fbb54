/*
 * Each physics step feels for the ground with a ray cast down from the hub and turns a hit into
 * forces on the nearest body above. The spring and damper push along the ground's normal, grip
 * works against sideways sliding, and motor and brake act along the steered heading laid flat on
 * the ground.
 */
#include "engine/physics/wheel.h"

#include "engine/physics/body.h"
#include "engine/physics/physics.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(Wheel);

void Wheel::Describe(Type<Wheel>& type) {
  type.Field("radius", &Wheel::radius)
      .Field("travel", &Wheel::travel)
      .Field("spring", &Wheel::spring)
      .Field("damper", &Wheel::damper)
      .Field("grip", &Wheel::grip)
      .Field("motor_torque", &Wheel::motor_torque)
      .Field("brake_torque", &Wheel::brake_torque)
      .Field("steer_angle", &Wheel::steer_angle)
      .Field("ground", &Wheel::ground);
}

void Wheel::OnPhysicsStep() {
  const Object& hub = GetObject();
  const Ref<Body> body = hub.GetAbove<Body>();
  RayHit hit;
  if (!body || radius <= 0 || !Physics::CastRay({hub.Position(), -hub.Up()}, travel + radius, ground, hit)) return;

  const Vec3 velocity = body->velocity + Cross(body->angular_velocity, hub.Position() - body->GetObject().Position());
  const Vec3 heading = AngleAxis(steer_angle, hub.Up()) * hub.Forward();
  const Vec3 ahead = Normalized(heading - Project(heading, hit.normal));
  const float speed = Dot(velocity, ahead);
  m_turns_per_minute = speed / (2 * kPi * radius) * 60;

  // Runs from 0 at full reach to 1 with the spring pushed in: with radius and travel both 0.5, a
  // hit at 0.75 gives 0.5.
  const float compression = InverseLerp(travel + radius, radius, hit.distance);
  // Held at zero or above, as the ground can push the body but not pull it down.
  const float lift = std::max(0.f, spring * compression - damper * Dot(velocity, hit.normal));
  body->AddForceAt(hit.normal * lift, hub.Position(), Push::kAcceleration);
  // Grip and drive act at the centre of mass, so that a vehicle does not tip over by itself.
  body->AddForce(-Project(velocity, Cross(hit.normal, ahead)) * grip, Push::kAcceleration);
  // The force that takes away the body's whole speed in one step; a stronger brake would throw it
  // backwards.
  const float stopping = std::abs(speed) * body->mass / Clock::kPhysicsStep;
  body->AddForce(ahead * (motor_torque / radius - Sign(speed) * std::min(brake_torque / radius, stopping)));
}

}  // namespace vantora
