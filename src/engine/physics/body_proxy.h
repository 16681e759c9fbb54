#pragma once

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/body.h"
#include "engine/physics/collider_proxy.h"

// Private to the engine.

namespace vantora {

/// A body as Bullet moves it. The component's fields and the object's pose stay the truth: they are handed over
/// before each step and taken back after it.
struct BodyProxy {
  explicit BodyProxy(Body& owner);

  static BodyProxy& Of(const Body& body) { return *body.m_proxy; }

  /// Lists its running colliders afresh.
  void FindColliders();
  /// Brings shape, mass and pose up to date, and returns Bullet's body.
  btRigidBody& Prepare();
  void HandOver();
  void TakeBack();
  /// Puts the object `fraction` of the way from its last pose to its present one.
  void Show(float fraction);
  bool IsDynamic() const { return !body.kinematic; }

  Body& body;
  std::vector<ColliderProxy*> colliders;
  std::vector<ColliderProxy*> solids;  ///< Those of `colliders` that Bullet's body is made of, in its order.
  std::unique_ptr<btRigidBody> rigid;
  bool simulated = false;  ///< Bullet's body is in the world.

 private:
  struct Pose {
    bool operator==(const Pose&) const = default;

    Vec3 position;
    Quat rotation;
  };

  void FindCollidersIn(const Object& object);
  void Rebuild();
  Pose ObjectPose() const { return {body.GetObject().Position(), body.GetObject().Rotation()}; }

  std::unique_ptr<btCompoundShape> m_shape;
  std::vector<std::shared_ptr<btCollisionShape>> m_parts;
  std::uint64_t m_makeup = 0;  ///< A digest of the colliders that `m_shape` was built from.
  Vec3 m_center;               ///< Of its mass, from the object along the object's axes.
  Vec3 m_size = kOne;
  Pose m_previous;
  Pose m_present;
  Pose m_shown;  ///< If the object is anywhere else, the game has moved it.
};

}  // namespace vantora
