#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <future>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

class btTriangleIndexVertexArray;

// Private to the engine.

namespace vantora {

/// A collider as the physics sees it: where it was when last looked at, and the exact tests against it.
///
/// Each layer has a tree of the boxes around its running colliders. A collider that moves is only noted; its box is
/// brought up to date by the next query of its layer, so nothing is paid for what nobody asks about.
struct ColliderProxy {
  explicit ColliderProxy(Collider& owner);
  ~ColliderProxy();

  static ColliderProxy& Of(const Collider& collider) { return *collider.m_proxy; }
  /// Replaces the contents of `found` by those whose boxes meet `bounds`.
  static void FindNear(const Bounds& bounds, LayerMask mask, std::vector<ColliderProxy*>& found);
  /// The same for those whose boxes the ray crosses.
  static void FindAlong(const Ray& ray, float length, LayerMask mask, std::vector<ColliderProxy*>& found);

  void MarkStale();
  void Remove();
  /// Brings the members below up to date. False if the collider is not running.
  bool Refresh();

  bool CastRay(const Ray& ray, float length, RayHit& hit);
  bool TouchesSphere(Vec3 sphere_center, float radius);
  bool Touches(ColliderProxy& other);
  /// Bullet's form of it, made when first needed: most colliders never need one.
  btCollisionObject& Solid();
  /// Makes the form of its present shape now, or starts making it: that of a mesh read from a file, whose search tree
  /// takes a while, is made on a thread of its own while the rest of the frame runs, and taken at its end (or by
  /// `Solid`, waiting if it must); any other at once.
  void PrepareSolid();
  /// Waits for the forms being made on other threads.
  static void TakeSolidsAside();
  /// Of its surface.
  float Friction() const;
  float Bounciness() const;

  Collider& collider;
  const std::uint64_t serial;  ///< Orders colliders the same way in every run.
  Shape shape;
  int shape_version = 0;
  Vec3 center;
  Quat rotation;
  Bounds bounds;
  int layer = 0;

 private:
  static void RefreshLayers(LayerMask mask);

  void Unlist();
  /// A shape other than the present one drops the form made of that.
  void TakeShape(const Shape& new_shape);
  bool CastRayAtSolid(const Ray& ray, float length, RayHit& hit);

  btDbvtNode* m_leaf = nullptr;
  int m_stale_layer = -1;  ///< The layer in whose list of stale colliders it stands, at `m_stale_index`.
  std::size_t m_stale_index = 0;
  /// The form of a mesh, and the list of its triangles that the form reads.
  struct MeshSolid {
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::shared_ptr<btCollisionShape> shape;
  };
  static MeshSolid MakeMeshSolid(const Mesh& mesh, Vec3 scale);
  void TakeSolidAside();

  std::unique_ptr<btTriangleIndexVertexArray> m_triangles;
  std::shared_ptr<btCollisionShape> m_solid_shape;  ///< Shared with a body, which may hold it a step longer.
  std::future<MeshSolid> m_solid_aside;             ///< Of the present `shape`, while it is being made.
  std::unique_ptr<btCollisionObject> m_solid;

  friend struct BodyProxy;
};

}  // namespace vantora
