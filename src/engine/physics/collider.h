#pragma once

#include <memory>

#include "engine/math/geometry.h"
#include "engine/world/component.h"

namespace vantora {

class Body;
class Mesh;
class PhysicsMaterial;
struct ColliderProxy;
struct RayHit;

/// A collider's shape about its centre, in world units.
struct Shape {
  enum class Form { kBox, kSphere, kCapsule, kMesh };

  Form form = Form::kBox;
  Vec3 half_size;  ///< Of the box around it. For a mesh, its scale instead.
  int axis = 1;    ///< Of a capsule.
  Ref<Mesh> mesh;
};

/// A shape that queries find and bodies meet. It follows its object's pose, scale and layer, and belongs to the
/// nearest `Body` at or above that object; without one it is static.
class Collider : public Component {
 public:
  static void Describe(Type<Collider>& type);
  Collider();
  ~Collider() override;

  bool trigger = false;           ///< Reports overlaps and blocks nothing.
  Vec3 center;                    ///< Of the shape, in the object's space.
  Ref<PhysicsMaterial> material;  ///< Of its surface; the defaults if none.

  /// Call after writing a size or the centre while it runs.
  void OnFieldsChanged() override;

  Ref<Body> GetBody() const;
  /// An empty box at the object while it is not running.
  Bounds WorldBounds() const;
  Vec3 ClosestPointOnBounds(Vec3 point) const { return WorldBounds().ClosestPoint(point); }
  /// Against this collider alone.
  bool CastRay(const Ray& ray, float length, RayHit& hit) const;

  void OnEnable() override;
  /// Makes Bullet's form of the shape, or starts making it, rather than at the first query or contact that needs it,
  /// which would otherwise allocate in the middle of a flight. For the ground of a level, whose search tree takes up
  /// to 50 milliseconds, that stopped the flight at the first bomb; started with the level, it is built beside the
  /// rest of its first frame.
  void OnStart() override;
  void OnDisable() override;
  void OnMoved() override;

  virtual Shape ShapeAt(Vec3 scale) const = 0;

  /// Makes Bullet's form of the shape now, also while the object is inactive, for one that will be switched on in
  /// flight. A mesh's form is only started while it runs.
  void PrepareSolid();

 private:
  friend struct ColliderProxy;

  std::unique_ptr<ColliderProxy> m_proxy;
};

class BoxCollider : public Collider {
 public:
  static void Describe(Type<BoxCollider>& type);
  Shape ShapeAt(Vec3 scale) const override;

  void OnCreate() override;

  Vec3 size = kOne;
  Ref<Mesh> fit;  ///< If set, the box takes the size and centre of this mesh when it is created.
};

class SphereCollider : public Collider {
 public:
  static void Describe(Type<SphereCollider>& type);
  Shape ShapeAt(Vec3 scale) const override;

  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  static void Describe(Type<CapsuleCollider>& type);
  Shape ShapeAt(Vec3 scale) const override;

  float radius = 0.5f;
  float height = 2;  ///< From tip to tip.
  int axis = 1;      ///< 0 is x, 1 is y, 2 is z.
};

/// The triangles of a mesh, for ground that is not moved by a dynamic body.
class MeshCollider : public Collider {
 public:
  static void Describe(Type<MeshCollider>& type);
  Shape ShapeAt(Vec3 scale) const override;

  Ref<Mesh> mesh;
};

}  // namespace vantora
