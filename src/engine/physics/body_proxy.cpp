/*
 * Carries a body's state into a Bullet rigid body and back. `Prepare` gathers the colliders,
 * rebuilds the compound shape when their digest changes, and adopts the object's pose if the game
 * moved it. It also creates `rigid`, so it must run before `HandOver` and `TakeBack`, which pass
 * velocities in and results out around a step. `Show` then places the object between the last two
 * poses.
 */
#include "engine/physics/body_proxy.h"

#include <algorithm>

#include <glm/common.hpp>

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/simulation.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

// Every body looks through its whole tree on every step, and a cast for each component there was once the largest
// part of the game's step. The collider classes all name their base, so their descriptions answer the same faster.
bool IsCollider(const Component& component) {
  static const TypeInfo& collider_type = TypeOf<Collider>();
  return component.GetType().Extends(collider_type);
}

bool HasBody(const Object& object) {
  static const TypeInfo& body_type = TypeOf<Body>();
  return std::ranges::any_of(object.Components(),
                             [](const Component* component) { return component->GetType().Extends(body_type); });
}

}  // namespace

BodyProxy::BodyProxy(Body& owner) : body(owner) {
  // Most bodies have a part or two. The room is made with the body, at load or in a pool, rather than when it first
  // moves, which for the pieces of a wreck is in the middle of a flight.
  constexpr std::size_t kUsualParts = 4;
  colliders.reserve(kUsualParts);
  solids.reserve(kUsualParts);
  m_parts.reserve(kUsualParts);
}

void BodyProxy::FindColliders() {
  colliders.clear();
  FindCollidersIn(body.GetObject());
}

void BodyProxy::FindCollidersIn(const Object& object) {
  for (Component* component : object.Components()) {
    if (!IsCollider(*component)) continue;
    ColliderProxy& proxy = ColliderProxy::Of(static_cast<Collider&>(*component));
    if (proxy.Refresh()) colliders.push_back(&proxy);
  }
  for (const Object* child : object.Children()) {
    // A child with a body of its own keeps its colliders, and those below it, for that body.
    if (child->IsActive() && !HasBody(*child)) FindCollidersIn(*child);
  }
}

void BodyProxy::Rebuild() {
  // The shape that Bullet's body points to is destroyed below, so the body is withdrawn first.
  Simulation::Withdraw(*this);
  const Pose pose = ObjectPose();
  const Quat to_local = Inverse(pose.rotation);
  const auto place_of = [&](const ColliderProxy& part) { return to_local * (part.center - pose.position); };

  // Without colliders this box stays, so that the body still has a size to take its inertia from.
  // The first collider's box replaces it.
  Bounds extent{kZero, kOne * 0.5f};
  for (const ColliderProxy* part : colliders) {
    const Bounds box =
        part->shape.form == Shape::Form::kMesh
            ? Bounds{to_local * (part->bounds.center - pose.position), part->bounds.extents}
            : Bounds{kZero, part->shape.half_size}.Transformed(PoseMatrix(place_of(*part), to_local * part->rotation));
    if (part == colliders.front()) extent = box;
    extent.Enclose(box);
  }
  m_center = extent.center;
  m_size = glm::max(extent.Size(), Vec3(0.1f));

  m_shape = std::make_unique<btCompoundShape>(false);
  m_parts.clear();
  for (ColliderProxy* part : solids) {
    // Bullet takes a body's origin as its centre of mass, so the parts are shifted to put
    // `m_center` there.
    m_shape->addChildShape(ToBullet(place_of(*part) - m_center, to_local * part->rotation),
                           part->Solid().getCollisionShape());
    // The compound shape does not own its children. Sharing them keeps them alive if a collider
    // drops its form before the next rebuild. `Solid` has to come first, as it fills
    // `m_solid_shape`.
    m_parts.push_back(part->m_solid_shape);
  }
  if (!rigid) rigid = std::make_unique<btRigidBody>(1, nullptr, m_shape.get());
  rigid->setCollisionShape(m_shape.get());
  rigid->setUserPointer(this);
}

btRigidBody& BodyProxy::Prepare() {
  FindColliders();
  solids.clear();
  // Starting at 1 makes even a body without colliders differ from the initial `m_makeup` of 0, so
  // the first call always reaches `Rebuild` and `rigid` exists below.
  std::uint64_t makeup = 1;
  for (ColliderProxy* part : colliders) {
    const bool solid = IsDynamic() && !part->collider.trigger && part->shape.form != Shape::Form::kMesh;
    if (solid) solids.push_back(part);
    makeup = ((makeup * 1000003 + part->serial) * 1009 + part->shape_version) * 2 + solid;
  }
  if (std::exchange(m_makeup, makeup) != makeup) Rebuild();
  const bool own_surfaces =
      std::ranges::any_of(solids, [](const ColliderProxy* part) { return part->collider.material.Get() != nullptr; });
  const int flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  rigid->setCollisionFlags(own_surfaces ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : flags);
  if (!IsDynamic()) Simulation::Withdraw(*this);

  // The previous pose is overwritten too, so a teleport is not smoothed as if it were motion.
  if (const Pose pose = ObjectPose(); pose != m_shown) m_previous = m_present = m_shown = pose;
  const float mass = IsDynamic() ? std::max(body.mass, 1e-4f) : 0;
  const Vec3 squares = m_size * m_size;
  // The inertia of a solid box: a size of (2, 1, 1) and a mass of 12 give (2, 5, 5).
  rigid->setMassProps(mass, ToBullet((Vec3(Dot(squares, kOne)) - squares) * mass / 12.f));
  rigid->setAngularFactor(body.freeze_rotation ? 0 : 1);
  // Comes after the mass, because Bullet works out the inertia in world axes from the local one in
  // this call.
  rigid->setCenterOfMassTransform(ToBullet(m_present.position + m_present.rotation * m_center, m_present.rotation));
  return *rigid;
}

void BodyProxy::HandOver() {
  const float step = Clock::kPhysicsStep;
  if (body.use_gravity) body.velocity += Physics::kGravity * step;
  // The clamp keeps strong drag from reversing the motion: it stops the body at most.
  body.velocity *= Clamp01(1 - body.drag * step);
  body.angular_velocity *= body.freeze_rotation ? 0 : Clamp01(1 - body.angular_drag * step);
  rigid->setLinearVelocity(ToBullet(body.velocity));
  rigid->setAngularVelocity(ToBullet(ClampLength(body.angular_velocity, body.max_angular_speed)));
}

void BodyProxy::TakeBack() {
  body.velocity = FromBullet(rigid->getLinearVelocity());
  body.angular_velocity = FromBullet(rigid->getAngularVelocity());
  const Quat rotation = FromBullet(rigid->getOrientation());
  // Leads from the centre of mass back to the object's origin. With `m_center` at (0, 1, 0) and no
  // rotation, a centre at height 5 puts the object at 4.
  m_previous = std::exchange(m_present, {FromBullet(rigid->getCenterOfMassPosition()) - rotation * m_center, rotation});
  Show(1);
}

void BodyProxy::Show(float fraction) {
  // An object that the game has moved since is left alone, for `Prepare` to find. A fraction of 1
  // skips this test.
  if (fraction < 1 && ObjectPose() != m_shown) return;
  body.GetObject().SetPosition(Lerp(m_previous.position, m_present.position, fraction));
  body.GetObject().SetRotation(Lerp(m_previous.rotation, m_present.rotation, fraction));
  // Read back rather than copied, so that any rounding in the object's own transform is not later
  // mistaken for a move.
  m_shown = ObjectPose();
}

}  // namespace vantora
