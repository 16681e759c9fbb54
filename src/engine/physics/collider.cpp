/*
 * Connects collider components to their `ColliderProxy` and computes each form's size from the
 * object's scale. Enabling, moving or changing a running collider only marks its proxy stale; the
 * proxy calls `ShapeAt` and updates its bounds when something next needs them. Disabling takes it
 * out of the index.
 */
#include "engine/physics/collider.h"

#include <glm/common.hpp>

#include "engine/physics/body.h"
#include "engine/physics/collider_proxy.h"
#include "engine/physics/physics_material.h"
#include "engine/render/mesh.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(Collider);
VANTORA_COMPONENT(BoxCollider);
VANTORA_COMPONENT(SphereCollider);
VANTORA_COMPONENT(CapsuleCollider);
VANTORA_COMPONENT(MeshCollider);

void Collider::Describe(Type<Collider>& type) {
  type.Field("trigger", &Collider::trigger).Field("center", &Collider::center).Field("material", &Collider::material);
}

Collider::Collider() : m_proxy(std::make_unique<ColliderProxy>(*this)) {}

Collider::~Collider() = default;

void Collider::OnFieldsChanged() {
  // `OnEnable` marks it anyway, and a collider that is not running must not enter the index.
  if (IsRunning()) m_proxy->MarkStale();
}

Ref<Body> Collider::GetBody() const { return GetObject().GetAbove<Body>(); }

Bounds Collider::WorldBounds() const {
  // `Refresh` must come first, as it is what updates `bounds`.
  return m_proxy->Refresh() ? m_proxy->bounds : Bounds{GetObject().Position(), kZero};
}

bool Collider::CastRay(const Ray& ray, float length, RayHit& hit) const {
  return m_proxy->Refresh() && m_proxy->CastRay(ray, length, hit);
}

void Collider::OnEnable() {
  WatchPose();
  m_proxy->MarkStale();
}

void Collider::OnStart() { PrepareSolid(); }

void Collider::PrepareSolid() { m_proxy->PrepareSolid(); }

// Also waits for a thread that is still making a mesh's form, since that thread reads the mesh.
void Collider::OnDisable() { m_proxy->Remove(); }

void Collider::OnMoved() { m_proxy->MarkStale(); }

void BoxCollider::Describe(Type<BoxCollider>& type) {
  type.Base<Collider>().Field("size", &BoxCollider::size).Field("fit", &BoxCollider::fit);
}

void BoxCollider::OnCreate() {
  if (!fit) return;
  center = fit->LocalBounds().center;
  size = fit->LocalBounds().Size();
}

// A mirrored object has a negative scale, but a size must not be: 2 at a scale of -3 gives a half
// size of 3.
Shape BoxCollider::ShapeAt(Vec3 scale) const { return {Shape::Form::kBox, glm::abs(size * scale) * 0.5f}; }

void SphereCollider::Describe(Type<SphereCollider>& type) {
  type.Base<Collider>().Field("radius", &SphereCollider::radius);
}

Shape SphereCollider::ShapeAt(Vec3 scale) const {
  const Vec3 radii = glm::abs(scale * radius);
  // A sphere cannot be stretched, so the largest axis counts: a radius of 0.5 at a scale of (1, 2,
  // 4) becomes 2.
  return {Shape::Form::kSphere, Vec3(std::max({radii.x, radii.y, radii.z}))};
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
  type.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("axis", &CapsuleCollider::axis);
}

Shape CapsuleCollider::ShapeAt(Vec3 scale) const {
  const int along = Clamp(axis, 0, 2);
  const Vec3 radii = glm::abs(scale * radius);
  Vec3 half_size(std::max(radii[(along + 1) % 3], radii[(along + 2) % 3]));
  // Never less than the radius, so the distance between the caps cannot be negative. A radius of
  // 0.5 and a height of 2 along y, at a scale of (1, 3, 2), give (1, 3, 1).
  half_size[along] = std::max(half_size[along], std::abs(height * scale[along]) / 2);
  return {Shape::Form::kCapsule, half_size, along};
}

void MeshCollider::Describe(Type<MeshCollider>& type) { type.Base<Collider>().Field("mesh", &MeshCollider::mesh); }

// The scale keeps its sign here, because it is applied to the triangles themselves.
Shape MeshCollider::ShapeAt(Vec3 scale) const { return {.form = Shape::Form::kMesh, .half_size = scale, .mesh = mesh}; }

}  // namespace vantora
