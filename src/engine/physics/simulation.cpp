#include "engine/physics/simulation.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/physics/body_proxy.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/joint.h"
#include "engine/physics/touches.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

bool CombineSurfaces(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int index_a,
                     const btCollisionObjectWrapper* b, int, int index_b);

/// The library's default pools keep room for 4096 contacts and as many pairs' algorithms, some 8 MB; a scene here has
/// far fewer at once, and past its pool the library takes more from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo sizes;
  sizes.m_defaultMaxPersistentManifoldPoolSize = 256;
  sizes.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return sizes;
}

struct World {
  World() {
    dynamics.setGravity({0, 0, 0});  // Each body adds its own, or not.
    gContactAddedCallback = CombineSurfaces;
  }

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

btDiscreteDynamicsWorld& Dynamics() {
  static auto* world = new World;
  return world->dynamics;
}

// With room for more bodies than the busiest level runs at once (about a hundred), so that none of them grows the list
// in flight.
std::vector<BodyProxy*> s_bodies = [] {
  std::vector<BodyProxy*> bodies;
  bodies.reserve(256);
  return bodies;
}();
std::vector<Joint*> s_joints;
std::vector<ColliderProxy*> s_obstacles;
std::vector<ColliderProxy*> s_near;
Touches s_touches;
}  // namespace

// Its pairs are of colliders that went with the last case, whose addresses new ones may take.
VANTORA_CLASS_STATE(Touches, ClassState::Reset(Lasting::kProcess, [] { s_touches = {}; }));

namespace {

const bool kHooked =
    Frame::Hook(Phase::kPhysics, Simulation::Step) && Frame::Hook(Phase::kBodies, Simulation::ShowBodies);

int GroupOf(int layer) { return static_cast<int>(LayerMask::Of(layer).bits); }

int MaskOf(int layer) { return static_cast<int>(Physics::LayersMetBy(layer).bits); }

void Insert(BodyProxy& body) {
  const int layer = body.solids.empty() ? 0 : body.solids.front()->layer;
  const int mask = body.solids.empty() ? 0 : MaskOf(layer);
  if (std::exchange(body.simulated, true)) {
    body.rigid->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(layer);
    body.rigid->getBroadphaseHandle()->m_collisionFilterMask = mask;
  } else {
    Dynamics().addRigidBody(body.rigid.get(), GroupOf(layer), mask);
    body.rigid->forceActivationState(DISABLE_DEACTIVATION);
  }
}

void FindObstacles(const BodyProxy& body) {
  // Enough for a step's travel, and for the object being shown a step behind.
  const float reach = 2 * Length(body.body.velocity) * Clock::kPhysicsStep + 1;
  for (const ColliderProxy* part : body.solids) {
    ColliderProxy::FindNear({part->bounds.center, part->bounds.extents + reach}, Physics::LayersMetBy(part->layer),
                            s_near);
    for (ColliderProxy* other : s_near) {
      const Ref<Body> other_body = other->collider.GetBody();
      const bool moves = other_body && other_body->IsRunning() && !other_body->kinematic;
      if (!other->collider.trigger && !moves) s_obstacles.push_back(other);
    }
  }
}

ColliderProxy& PartOf(const btCollisionObject& object, int index) {
  if (!btRigidBody::upcast(&object)) return *static_cast<ColliderProxy*>(object.getUserPointer());
  const auto& solids = static_cast<BodyProxy*>(object.getUserPointer())->solids;
  return *solids[Clamp(index, 0, std::ssize(solids) - 1)];
}

// Bullet gives a body one surface, but ours are made of colliders that may each have their own. A body with such a
// part asks here, for each new contact, for the surfaces of the two parts that met, combined as Bullet would.
bool CombineSurfaces(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int index_a,
                     const btCollisionObjectWrapper* b, int, int index_b) {
  constexpr float kMostFriction = 10;
  const ColliderProxy& part_a = PartOf(*a->getCollisionObject(), index_a);
  const ColliderProxy& part_b = PartOf(*b->getCollisionObject(), index_b);
  point.m_combinedFriction = std::min(part_a.Friction() * part_b.Friction(), kMostFriction);
  point.m_combinedRestitution = part_a.Bounciness() * part_b.Bounciness();
  return true;
}

/// Before the step's result is taken back, so this is its velocity before any impact.
Vec3 VelocityOf(const btCollisionObject& object) {
  return btRigidBody::upcast(&object) ? static_cast<BodyProxy*>(object.getUserPointer())->body.velocity : kZero;
}

void FindContacts() {
  btDispatcher& dispatcher = *Dynamics().getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (manifold.getNumContacts() == 0) continue;
    const btManifoldPoint& point = manifold.getContactPoint(0);
    ColliderProxy& other = PartOf(*manifold.getBody1(), point.m_index1);
    s_touches.AddContact(PartOf(*manifold.getBody0(), point.m_index0), other,
                         {other.collider, FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB),
                          VelocityOf(*manifold.getBody1()) - VelocityOf(*manifold.getBody0())});
  }
}

void FindOverlaps(BodyProxy& body) {
  body.FindColliders();
  for (ColliderProxy* part : body.colliders) {
    ColliderProxy::FindNear(part->bounds, Physics::LayersMetBy(part->layer), s_near);
    for (ColliderProxy* other : s_near) {
      if (!part->collider.trigger && !other->collider.trigger) continue;
      if (std::ranges::count(body.colliders, other) == 0 && part->Touches(*other)) s_touches.AddOverlap(*part, *other);
    }
  }
}

/// The joint's frame as seen from a body's centre of mass.
Mat4 FrameIn(const btRigidBody& body, const btTransform& frame) {
  const btTransform local = body.getCenterOfMassTransform().inverseTimes(frame);
  return PoseMatrix(FromBullet(local.getOrigin()), FromBullet(local.getRotation()));
}

}  // namespace

void Simulation::Add(BodyProxy& body) { s_bodies.push_back(&body); }

void Simulation::Remove(BodyProxy& body) {
  for (Joint* joint : s_joints) {
    const btTypedConstraint* tie = joint->m_constraint.get();
    if (tie && (&tie->getRigidBodyA() == body.rigid.get() || &tie->getRigidBodyB() == body.rigid.get())) Untie(*joint);
  }
  Withdraw(body);
  std::erase(s_bodies, &body);
}

void Simulation::Withdraw(BodyProxy& body) {
  if (!std::exchange(body.simulated, false)) return;
  while (body.rigid->getNumConstraintRefs() > 0)
    Untie(*static_cast<Joint*>(body.rigid->getConstraintRef(0)->getUserConstraintPtr()));
  Dynamics().removeRigidBody(body.rigid.get());
}

void Simulation::Add(Joint& joint) { s_joints.push_back(&joint); }

void Simulation::Remove(Joint& joint) {
  Untie(joint);
  std::erase(s_joints, &joint);
}

void Simulation::Tie(Joint& joint) {
  const Ref<Body> own = joint.Get<Body>();
  const Ref<Body> other = joint.connected_body;
  if (!own || !own->IsRunning() || (other && !other->IsRunning())) return;
  if (own->kinematic && (!other || other->kinematic)) return Untie(joint);
  // A kinematic end is in no world, so this is where it learns of its object's moves.
  btRigidBody& a = BodyProxy::Of(*own).Prepare();
  btRigidBody& b = other ? BodyProxy::Of(*other).Prepare() : btTypedConstraint::getFixedBody();
  if (joint.m_constraint) return;

  const Object& object = joint.GetObject();
  const btTransform frame =
      ToBullet(object.PointToWorld(joint.anchor), object.Rotation() * FromToRotation(kRight, joint.axis));
  joint.m_constraint = joint.MakeConstraint(a, FrameIn(a, frame), b, FrameIn(b, frame));
  joint.m_constraint->setUserConstraintPtr(&joint);
  joint.m_constraint->setJointFeedback(joint.m_strain.get());
  Dynamics().addConstraint(joint.m_constraint.get(), true);
}

void Simulation::Untie(Joint& joint) {
  if (joint.m_constraint) Dynamics().removeConstraint(joint.m_constraint.get());
  joint.m_constraint.reset();
}

void Simulation::MoveBodies() {
  s_obstacles.clear();
  for (BodyProxy* body : s_bodies) {
    if (!body->IsDynamic()) {
      Withdraw(*body);
      continue;
    }
    body->Prepare();
    Insert(*body);
    body->HandOver();
    FindObstacles(*body);
  }
  if (Dynamics().getNumCollisionObjects() == 0) return;
  for (Joint* joint : s_joints) Tie(*joint);

  std::ranges::sort(s_obstacles, {}, &ColliderProxy::serial);
  s_obstacles.erase(std::unique(s_obstacles.begin(), s_obstacles.end()), s_obstacles.end());
  for (ColliderProxy* obstacle : s_obstacles) {
    Dynamics().addCollisionObject(&obstacle->Solid(), GroupOf(obstacle->layer), MaskOf(obstacle->layer));
  }
  Dynamics().stepSimulation(Clock::kPhysicsStep, 0);
  FindContacts();
  for (ColliderProxy* obstacle : s_obstacles) Dynamics().removeCollisionObject(&obstacle->Solid());

  for (BodyProxy* body : s_bodies) {
    if (body->simulated) body->TakeBack();
  }
}

void Simulation::BreakJoints() {
  // Backwards, because breaking one takes it out of the list; its message may take more.
  for (std::size_t i = s_joints.size(); i-- > 0;) {
    if (i >= s_joints.size()) continue;
    Joint& joint = *s_joints[i];
    const float force = joint.m_constraint ? joint.m_strain->m_appliedForceBodyA.length() : 0;
    const float torque = joint.m_constraint ? joint.m_strain->m_appliedTorqueBodyA.length() : 0;
    if (force < joint.break_force && torque < joint.break_torque) continue;
    Object& object = joint.GetObject();
    DestroyNow(&joint);
    object.Send("OnJointBreak", force);
  }
}

void Simulation::Step() {
  MoveBodies();
  for (BodyProxy* body : s_bodies) FindOverlaps(*body);
  s_touches.Report();
  BreakJoints();
}

void Simulation::ShowBodies() {
  for (BodyProxy* body : s_bodies) {
    if (body->simulated && body->IsDynamic() && body->body.interpolate) body->Show(Frame::PhysicsLag());
  }
}

}  // namespace vantora
