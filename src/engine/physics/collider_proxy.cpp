#include "engine/physics/collider_proxy.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <bit>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_material.h"
#include "engine/render/mesh.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

using Form = Shape::Form;

/// A moving collider's box is kept this much too large, so that most moves leave the tree alone.
constexpr float kSlack = 2;
constexpr float kLongestRay = 1e6f;

struct LayerIndex {
  btDbvt tree;
  std::vector<ColliderProxy*> stale;
  int inserted = 0;
};

struct Index {
  std::array<LayerIndex, 32> layers;
  LayerMask used;
  btAlignedObjectArray<const btDbvtNode*> stack;

  // For exact tests between two shapes. The world itself stays empty.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

// Never freed: templates hold colliders until the program ends.
Index& TheIndex() {
  static auto* index = new Index;
  return *index;
}

std::uint64_t s_last_serial = 0;

// Those whose forms are being made on threads of their own. The frame that starts one ends by taking it, so that no
// later frame depends on when a thread is done, and the first frame of a level has its drawing to do meanwhile.
std::vector<ColliderProxy*> s_solids_aside;

const bool kTakesSolidsAside = Frame::Hook(Phase::kCommit, ColliderProxy::TakeSolidsAside);

template <class Action>
void ForEachLayer(LayerMask mask, Action action) {
  for (std::uint32_t bits = (mask & TheIndex().used).bits; bits; bits &= bits - 1) {
    action(TheIndex().layers[std::countr_zero(bits)]);
  }
}

struct Gatherer : btDbvt::ICollide {
  explicit Gatherer(std::vector<ColliderProxy*>& list) : found(list) { found.clear(); }
  void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<ColliderProxy*>(leaf->data)); }

  std::vector<ColliderProxy*>& found;
};

btDbvtVolume VolumeOf(const Bounds& bounds) {
  return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents));
}

bool IsFinite(const Bounds& bounds) { return std::isfinite(Dot(bounds.center + bounds.extents, kOne)); }

bool IsAbout(const Shape& a, const Shape& b) {
  return a.form == b.form && a.axis == b.axis && a.mesh == b.mesh && DistanceSq(a.half_size, b.half_size) < 1e-6f;
}

/// Whether a pair test has found any point at which its shapes meet, with no margin.
struct FirstTouch : btManifoldResult {
  FirstTouch(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) : btManifoldResult(&a, &b) {}
  // The points never go into the manifold, which Bullet's own pair test leaves empty too: each triangle's test then
  // starts from nothing, whichever came before it.
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { touching |= depth <= 0; }

  bool touching = false;
};

// Bullet's exact test of two convex shapes runs a search (GJK), and where they overlap a second one (EPA) to find how
// deep, although only yes or no is asked. Most boxes that it is asked about overlap plainly, and a point that lies well
// inside both shows it at a small part of the cost. Bullet sees a box as its core, this much smaller, with the margin
// rounded about it; a point this far inside the cores is beyond the search's error, so the answer is the same.
constexpr btScalar kSureDepth = 0.05f;

/// Whether a point in the box's own space lies inside its core by `kSureDepth`. False for a box that is no thicker
/// than its margin, whose core Bullet does not keep as given.
bool DeepInBox(const btBoxShape& box, const btVector3& point) {
  const btVector3& core = box.getHalfExtentsWithoutMargin();
  for (int axis = 0; axis < 3; ++axis) {
    if (!(std::abs(point[axis]) < core[axis] - kSureDepth)) return false;
  }
  return true;
}

bool IsBox(const btCollisionObject& object) {
  return object.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

/// Whether the centre of either box lies deep inside both.
bool BoxesSurelyMeet(const btCollisionObject& a, const btCollisionObject& b) {
  const auto& box_a = *static_cast<const btBoxShape*>(a.getCollisionShape());
  const auto& box_b = *static_cast<const btBoxShape*>(b.getCollisionShape());
  const btTransform& pose_a = a.getWorldTransform();
  const btTransform& pose_b = b.getWorldTransform();
  const btVector3 zero(0, 0, 0);
  return (DeepInBox(box_a, zero) && DeepInBox(box_b, pose_b.invXform(pose_a.getOrigin()))) ||
         (DeepInBox(box_b, zero) && DeepInBox(box_a, pose_a.invXform(pose_b.getOrigin())));
}

/// Hands Bullet's test of a convex shape against one triangle the triangles near it, until one of them touches. A box
/// whose centre stands over or under a triangle, with the foot of that on the plane deep inside it, plainly meets it.
struct UntilTouched : btTriangleCallback {
  UntilTouched(btConvexTriangleCallback& each, FirstTouch& result, const btCollisionObjectWrapper& convex,
               const btCollisionObjectWrapper& mesh)
      : each(each),
        result(result),
        box(convex.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE
                ? static_cast<const btBoxShape*>(convex.getCollisionShape())
                : nullptr),
        pose(mesh.getWorldTransform().inverseTimes(convex.getWorldTransform())) {}

  void processTriangle(btVector3* triangle, int part, int index) override {
    if (result.touching) return;
    if (box && SurelyMeets(triangle)) {
      result.touching = true;
      return;
    }
    each.processTriangle(triangle, part, index);
  }

  /// In the mesh's space, as the triangles come.
  bool SurelyMeets(const btVector3* corners) const {
    const btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    const btScalar twice_area = normal.length();
    if (!(twice_area > SIMD_EPSILON)) return false;
    const btVector3 centre = pose.getOrigin();
    const btVector3 foot = centre - normal * (normal.dot(centre - corners[0]) / (twice_area * twice_area));
    // Inside the triangle, and that far from each of its sides.
    for (int side = 0; side < 3; ++side) {
      const btVector3& from = corners[side];
      const btVector3 along = corners[(side + 1) % 3] - from;
      const btScalar inward = normal.cross(along).dot(foot - from) / (twice_area * along.length());
      if (!(inward > kSureDepth)) return false;
    }
    return DeepInBox(*box, pose.invXform(foot));
  }

  btConvexTriangleCallback& each;
  FirstTouch& result;
  const btBoxShape* box;   ///< The convex shape, if it is a box.
  const btTransform pose;  ///< Of the convex shape, in the mesh's space.
};

// Bullet's pair test finds every contact of a convex shape with a mesh, testing each triangle near it in full (and
// finding how deep it goes into each), although only yes or no is asked. This walks the same triangles with the same
// test of each, set up as the pair test sets it up, but stops testing at the first that touches (or that plainly
// meets a box): the answer is the same.
bool ConvexTouchesMesh(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, bool mesh_first) {
  Index& index = TheIndex();
  const btCollisionObjectWrapper& convex = mesh_first ? b : a;
  const btCollisionObjectWrapper& mesh = mesh_first ? a : b;
  const auto& triangles = *static_cast<const btConcaveShape*>(mesh.getCollisionShape());
  FirstTouch result(a, b);
  btConvexTriangleCallback each(&index.dispatcher, &a, &b, mesh_first);
  result.setPersistentManifold(each.m_manifoldPtr);
  each.setTimeStepAndCounters(triangles.getMargin(), index.world.getDispatchInfo(), &convex, &mesh, &result);
  each.m_manifoldPtr->setBodies(convex.getCollisionObject(), mesh.getCollisionObject());
  UntilTouched until_touched(each, result, convex, mesh);
  triangles.processAllTriangles(&until_touched, each.getAabbMin(), each.getAabbMax());
  each.clearWrapperData();
  return result.touching;
}

bool SolidsTouch(btCollisionObject& a, btCollisionObject& b) {
  const btCollisionShape& shape_a = *a.getCollisionShape();
  const btCollisionShape& shape_b = *b.getCollisionShape();
  const btCollisionObjectWrapper wrap_a(nullptr, &shape_a, &a, a.getWorldTransform(), -1, -1);
  const btCollisionObjectWrapper wrap_b(nullptr, &shape_b, &b, b.getWorldTransform(), -1, -1);
  if (shape_a.isConvex() && shape_b.isConcave()) return ConvexTouchesMesh(wrap_a, wrap_b, false);
  if (shape_a.isConcave() && shape_b.isConvex()) return ConvexTouchesMesh(wrap_a, wrap_b, true);
  if (IsBox(a) && IsBox(b) && BoxesSurelyMeet(a, b)) return true;
  // Otherwise two convex shapes take one test, which has nothing to stop early.
  struct Result : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      touching |= point.getDistance() <= 0;
      return 0;
    }
    bool touching = false;
  } result;
  TheIndex().world.contactPairTest(&a, &b, result);
  return result.touching;
}

// Spheres and boxes, which nearly all rays meet, are tested here: Bullet finds a ray's hit on a convex shape by
// iteration, which is several times slower and not exact.

bool CastRayAtSphere(Vec3 origin, Vec3 direction, float radius, float& distance, Vec3& normal) {
  const float along = -Dot(origin, direction);
  const float inside_sq = Square(radius) - LengthSq(origin + direction * along);
  if (LengthSq(origin) <= Square(radius) || along < 0 || inside_sq < 0) return false;
  distance = along - std::sqrt(inside_sq);
  normal = Normalized(origin + direction * distance);
  return true;
}

bool CastRayAtBox(Vec3 origin, Vec3 direction, Vec3 half_size, float& distance, Vec3& normal) {
  float enter = -kInfinity;
  float leave = kInfinity;
  int face = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (direction[axis] == 0) {
      if (std::abs(origin[axis]) > half_size[axis]) return false;
      continue;
    }
    const float side = Sign(direction[axis]) * half_size[axis];
    const float near = (-side - origin[axis]) / direction[axis];
    if (near > enter) std::tie(enter, face) = std::pair(near, axis);
    leave = std::min(leave, (side - origin[axis]) / direction[axis]);
  }
  if (enter < 0 || enter > leave) return false;
  distance = enter;
  normal = kZero;
  normal[face] = -Sign(direction[face]);
  return true;
}

std::unique_ptr<btTriangleIndexVertexArray> TrianglesOf(const Mesh& mesh) {
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh.indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
  part.m_triangleIndexStride = 3 * sizeof(mesh.indices[0]);
  part.m_numVertices = static_cast<int>(mesh.vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(&mesh.vertices[0].position);
  part.m_vertexStride = sizeof(Vertex);
  auto triangles = std::make_unique<btTriangleIndexVertexArray>();
  triangles->addIndexedMesh(part);
  return triangles;
}

btCollisionShape* NewCapsule(const Shape& shape) {
  const float radius = shape.half_size[(shape.axis + 1) % 3];
  const float between_caps = 2 * (shape.half_size[shape.axis] - radius);
  if (shape.axis == 0) return new btCapsuleShapeX(radius, between_caps);
  return shape.axis == 1 ? new btCapsuleShape(radius, between_caps) : new btCapsuleShapeZ(radius, between_caps);
}

}  // namespace

ColliderProxy::ColliderProxy(Collider& owner) : collider(owner), serial(++s_last_serial) {}

ColliderProxy::~ColliderProxy() { Remove(); }

void ColliderProxy::MarkStale() {
  const int new_layer = collider.GetObject().Layer();
  if (new_layer == m_stale_layer) return;
  if (new_layer != layer || m_stale_layer >= 0) Remove();
  std::vector<ColliderProxy*>& stale = TheIndex().layers[new_layer].stale;
  m_stale_layer = new_layer;
  m_stale_index = stale.size();
  stale.push_back(this);
  TheIndex().used = TheIndex().used | LayerMask::Of(new_layer);
}

void ColliderProxy::Unlist() {
  if (m_stale_layer < 0) return;
  std::vector<ColliderProxy*>& stale = TheIndex().layers[std::exchange(m_stale_layer, -1)].stale;
  stale.back()->m_stale_index = m_stale_index;
  stale[m_stale_index] = stale.back();
  stale.pop_back();
}

void ColliderProxy::Remove() {
  // The thread reads the mesh, which may go before this does.
  TakeSolidAside();
  Unlist();
  if (m_leaf) TheIndex().layers[layer].tree.remove(std::exchange(m_leaf, nullptr));
}

bool ColliderProxy::Refresh() {
  if (m_stale_layer < 0) return m_leaf != nullptr;
  Unlist();
  const Object& object = collider.GetObject();
  TakeShape(collider.ShapeAt(object.WorldScale()));
  // Its form reads the triangles for as long as it lasts, on a thread of its own at first.
  if (shape.form == Form::kMesh && shape.mesh) shape.mesh->MakeReadable(true);
  center = object.PointToWorld(collider.center);
  rotation = object.Rotation();
  if (shape.form == Form::kSphere) {
    bounds = {center, shape.half_size};
  } else if (shape.form != Form::kMesh) {
    bounds = Bounds{kZero, shape.half_size}.Transformed(PoseMatrix(center, rotation));
  } else if (shape.mesh && !shape.mesh->indices.empty()) {
    bounds = shape.mesh->LocalBounds().Transformed(PoseMatrix(center, rotation, shape.half_size));
  } else {
    bounds.center.x = kInfinity;
  }
  if (!IsFinite(bounds)) {
    Remove();
    return false;
  }
  layer = object.Layer();
  btDbvt& tree = TheIndex().layers[layer].tree;
  btDbvtVolume volume = VolumeOf(bounds);
  if (m_leaf) {
    tree.update(m_leaf, volume, kSlack);
  } else {
    m_leaf = tree.insert(volume, this);
    ++TheIndex().layers[layer].inserted;
  }
  return true;
}

void ColliderProxy::TakeShape(const Shape& new_shape) {
  if (IsAbout(shape, new_shape)) return;
  TakeSolidAside();
  shape = new_shape;
  ++shape_version;
  m_solid_shape.reset();
}

void ColliderProxy::RefreshLayers(LayerMask mask) {
  ForEachLayer(mask, [](LayerIndex& index) {
    if (index.stale.empty()) return;
    index.inserted = 0;
    while (!index.stale.empty()) index.stale.back()->Refresh();
    // A scene lists its colliders from one end to the other, which makes a lopsided tree.
    constexpr int kBulk = 64;
    if (index.inserted > kBulk && index.inserted * 2 > index.tree.m_leaves) index.tree.optimizeTopDown(4);
  });
}

void ColliderProxy::FindNear(const Bounds& bounds, LayerMask mask, std::vector<ColliderProxy*>& found) {
  RefreshLayers(mask);
  Gatherer gatherer(found);
  const btDbvtVolume volume = VolumeOf(bounds);
  ForEachLayer(mask, [&](const LayerIndex& index) {
    index.tree.collideTVNoStackAlloc(index.tree.m_root, volume, TheIndex().stack, gatherer);
  });
  std::erase_if(found, [&](const ColliderProxy* proxy) { return !proxy->bounds.Intersects(bounds); });
}

void ColliderProxy::FindAlong(const Ray& ray, float length, LayerMask mask, std::vector<ColliderProxy*>& found) {
  RefreshLayers(mask);
  Gatherer gatherer(found);
  length = std::min(length, kLongestRay);
  btVector3 inverse;
  unsigned signs[3];
  for (int axis = 0; axis < 3; ++axis) {
    inverse[axis] = ray.direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / ray.direction[axis];
    signs[axis] = inverse[axis] < 0;
  }
  const btVector3 no_width(0, 0, 0);
  ForEachLayer(mask, [&](const LayerIndex& index) {
    index.tree.rayTestInternal(index.tree.m_root, ToBullet(ray.origin), ToBullet(ray.At(length)), inverse, signs,
                               length, no_width, no_width, TheIndex().stack, gatherer);
  });
}

btCollisionObject& ColliderProxy::Solid() {
  if (!m_solid) m_solid = std::make_unique<btCollisionObject>();
  if (!m_solid_shape) {
    switch (shape.form) {
      case Form::kBox: m_solid_shape.reset(new btBoxShape(ToBullet(shape.half_size))); break;
      case Form::kSphere: m_solid_shape.reset(new btSphereShape(shape.half_size.x)); break;
      case Form::kCapsule: m_solid_shape.reset(NewCapsule(shape)); break;
      case Form::kMesh: {
        MeshSolid made = m_solid_aside.valid() ? m_solid_aside.get() : MakeMeshSolid(*shape.mesh, shape.half_size);
        m_triangles = std::move(made.triangles);
        m_solid_shape = std::move(made.shape);
      }
    }
    m_solid->setCollisionShape(m_solid_shape.get());
    m_solid->setUserPointer(this);
  }
  m_solid->setWorldTransform(ToBullet(center, rotation));
  m_solid->setFriction(Friction());
  m_solid->setRestitution(Bounciness());
  return *m_solid;
}

ColliderProxy::MeshSolid ColliderProxy::MakeMeshSolid(const Mesh& mesh, Vec3 scale) {
  MeshSolid made{TrianglesOf(mesh)};
  made.triangles->setScaling(ToBullet(scale));
  made.shape.reset(new btBvhTriangleMeshShape(made.triangles.get(), true));
  return made;
}

void ColliderProxy::PrepareSolid() {
  // A mesh is listed at once, which also tells whether it has any triangles. The other forms need only their size:
  // listed one by one as they start, a scene's colliders would make a lopsided tree, where they are otherwise listed
  // together by the first query.
  if (const Shape new_shape = collider.ShapeAt(collider.GetObject().WorldScale()); new_shape.form != Form::kMesh) {
    TakeShape(new_shape);
  } else if (!Refresh()) {
    return;
  }
  if (m_solid_shape || m_solid_aside.valid() || !std::isfinite(Dot(shape.half_size, kOne))) return;
  if (shape.form != Form::kMesh || !shape.mesh->IsFixed()) {
    Solid();
    return;
  }
  // References are for the main thread alone, so the thread is given the mesh itself. It stays while the thread runs:
  // a new shape, and switching the collider off (as before the scene's assets go), wait for the thread first.
  m_solid_aside = std::async(std::launch::async,
                             [&mesh = *shape.mesh, scale = shape.half_size] { return MakeMeshSolid(mesh, scale); });
  s_solids_aside.push_back(this);
}

void ColliderProxy::TakeSolidAside() {
  if (!m_solid_aside.valid()) return;
  std::erase(s_solids_aside, this);
  Solid();
}

void ColliderProxy::TakeSolidsAside() {
  while (!s_solids_aside.empty()) s_solids_aside.back()->TakeSolidAside();
}

float ColliderProxy::Friction() const {
  return collider.material ? collider.material->friction : PhysicsMaterial::kDefaultFriction;
}

float ColliderProxy::Bounciness() const { return collider.material ? collider.material->bounciness : 0; }

bool ColliderProxy::CastRayAtSolid(const Ray& ray, float length, RayHit& hit) {
  if (shape.form == Form::kCapsule && TouchesSphere(ray.origin, 0)) return false;
  // A short ray keeps Bullet's fraction of it precise.
  length = std::min(length, Distance(ray.origin, bounds.center) + Length(bounds.extents) + 1);
  btCollisionObject& solid = Solid();
  const Vec3 end = ray.At(length);
  btCollisionWorld::ClosestRayResultCallback result(ToBullet(ray.origin), ToBullet(end));
  btCollisionWorld::rayTestSingle(ToBullet(ray.origin, kNoRotation), ToBullet(end, kNoRotation), &solid,
                                  solid.getCollisionShape(), solid.getWorldTransform(), result);
  if (!result.hasHit()) return false;
  const float distance = result.m_closestHitFraction * length;
  hit = {&collider, &collider.GetObject(), ray.At(distance), Normalized(FromBullet(result.m_hitNormalWorld)), distance};
  return true;
}

bool ColliderProxy::CastRay(const Ray& ray, float length, RayHit& hit) {
  if (!(length > 0) || ray.direction == kZero) return false;
  float distance = 0;
  Vec3 normal;
  if (shape.form == Form::kSphere) {
    if (!CastRayAtSphere(ray.origin - center, ray.direction, shape.half_size.x, distance, normal)) return false;
  } else if (shape.form == Form::kBox) {
    const Quat inverse = Inverse(rotation);
    if (!CastRayAtBox(inverse * (ray.origin - center), inverse * ray.direction, shape.half_size, distance, normal))
      return false;
    normal = rotation * normal;
  } else {
    return CastRayAtSolid(ray, length, hit);
  }
  if (!(distance <= length)) return false;
  hit = {&collider, &collider.GetObject(), ray.At(distance), normal, distance};
  return true;
}

bool ColliderProxy::TouchesSphere(Vec3 sphere_center, float radius) {
  if (shape.form == Form::kMesh) {
    btSphereShape sphere(radius);
    btCollisionObject ball;
    ball.setCollisionShape(&sphere);
    ball.setWorldTransform(ToBullet(sphere_center, kNoRotation));
    return SolidsTouch(ball, Solid());
  }
  // Each of the other forms is a box with rounded edges: a sphere's box is a point, and a capsule's a line.
  const float rounding = shape.form == Form::kBox ? 0 : shape.half_size[(shape.axis + 1) % 3];
  const Vec3 local = Inverse(rotation) * (sphere_center - center);
  return DistanceSq(local, Bounds{kZero, shape.half_size - rounding}.ClosestPoint(local)) <= Square(radius + rounding);
}

bool ColliderProxy::Touches(ColliderProxy& other) {
  if (shape.form == Form::kSphere) return other.TouchesSphere(center, shape.half_size.x);
  if (other.shape.form == Form::kSphere) return TouchesSphere(other.center, other.shape.half_size.x);
  return SolidsTouch(Solid(), other.Solid());
}

}  // namespace vantora
