/*
 * Stands in for targets above or below the flight plane, so that bullets can hit them. A proxy
 * takes its parent at creation, is placed anew in the late part of the frame, and hands damage to
 * the parent's `destroyable`. `camera_collider` does all this for its own object, while
 * `CameraColliderPlane` moves a separate root and gives the `destroyable` to the parts under it,
 * which pass the damage on themselves.
 */
#include "game/destruction/camera_collider.h"

#include "engine/physics/collider.h"
#include "engine/world/type.h"
#include "game/destruction/damage_projector.h"
#include "game/destruction/debris.h"
#include "game/destruction/destroyable.h"
#include "game/player/player_controller.h"

namespace vantora {

namespace {

/// A target this near to the flight plane is hit where it is.
constexpr float kLevelTolerance = 3;

// The height of `target` decides and `point` is what gets placed. With the plane at height 50, a
// target at 52 leaves the proxy at `point`, and one at 53 has it projected. If the line of sight
// misses the plane, the proxy stays where it last was.
void PlaceProxy(Object& proxy, const Object& target, Vec3 point) {
  if (std::abs(target.Position().y - player_controller::s_player_height) < kLevelTolerance) {
    proxy.SetPosition(point);
  } else if (const std::optional<Vec3> seen_at = DamageProjector::TryProjectPoint(point)) {
    proxy.SetPosition(*seen_at);
  }
}

}  // namespace

VANTORA_COMPONENT(camera_collider);

void camera_collider::Describe(Type<camera_collider>& type) {
  // The four `Internal` messages are broadcast by the recursive switches of `destroyable`, so this
  // collider goes on and off with the target's vulnerability.
  type.Message("OnDamage", &camera_collider::OnDamage)
      .Message("OnDestroyMy", &camera_collider::OnDestroyMy)
      .Message("SetFollowingBullet", &camera_collider::SetFollowingBullet)
      .Message("ClearFollowingBullet", &camera_collider::ClearFollowingBullet)
      .Message("OnActivateRecursiveInternal", &camera_collider::SwitchOn)
      .Message("OnSetVulnerableRecursiveInternal", &camera_collider::SwitchOn)
      .Message("OnDeactivateRecursiveInternal", &camera_collider::SwitchOff)
      .Message("OnSetInvulnerableRecursiveInternal", &camera_collider::SwitchOff);
}

void camera_collider::OnCreate() {
  m_parent_transform = GetObject().Parent();
  if (m_parent_transform) m_parent_destroyable = m_parent_transform->Get<destroyable>();
}

void camera_collider::OnLateFrame() {
  if (m_parent_transform) PlaceProxy(GetObject(), *m_parent_transform, m_parent_transform->Position());
}

void camera_collider::OnDamage(float amount) {
  // Passed on unscaled, since `destroyable::OnDamage` applies its own factors and conditions.
  if (m_parent_destroyable) m_parent_destroyable->OnDamage(amount);
}

void camera_collider::SetFollowingBullet(Component* follower) {
  if (m_parent_transform) m_parent_transform->Send("SetFollowingBullet", follower);
}

void camera_collider::ClearFollowingBullet(Component* follower) {
  if (m_parent_transform) m_parent_transform->Send("ClearFollowingBullet", follower);
}

void camera_collider::SwitchOn() { EnableCollider(GetObject(), true); }

void camera_collider::SwitchOff() { EnableCollider(GetObject(), false); }

void camera_collider::CheckContent(std::vector<std::string>& problems) const {
  if (!Get<Collider>()) problems.push_back("its object needs a collider");
  // `OnCreate` looks no further up than the direct parent, so a `destroyable` higher in the tree
  // would not be found.
  const Ref<Object> parent = GetObject().Parent();
  if (parent && !parent->Get<destroyable>())
    problems.push_back("its direct parent needs a destroyable, or its hits are lost");
}

VANTORA_COMPONENT(CameraColliderPlane);

void CameraColliderPlane::Describe(Type<CameraColliderPlane>& type) {
  type.Field("collider_root", &CameraColliderPlane::collider_root)
      .Message("OnDestroyMy", &CameraColliderPlane::OnDestroyMy)
      .Message("OnSpawn", &CameraColliderPlane::OnSpawn);
}

void CameraColliderPlane::OnCreate() {
  m_parent_transform = GetObject().Parent();
  if (!m_parent_transform || !collider_root) return;
  // Runs once, so a part added to the root later has no target and ignores its hits.
  for (const Object* child : collider_root->Children()) {
    if (const auto part = child->Get<CameraColliderChild>())
      part->SetParentDestroyable(m_parent_transform->Get<destroyable>());
  }
}

void CameraColliderPlane::OnEnable() {
  if (collider_root) collider_root->SetActiveRecursively(true);
}

void CameraColliderPlane::OnDisable() {
  if (collider_root) collider_root->SetActiveRecursively(false);
}

void CameraColliderPlane::OnSpawn() {
  // `PlaceProxy` sets the position alone, so a rotation left from earlier use would stay.
  if (collider_root) collider_root->SetRotation(kNoRotation);
}

void CameraColliderPlane::OnLateFrame() {
  // The parent's height decides on projecting, but the point is this object's own, which may be
  // offset from the parent.
  if (m_parent_transform && collider_root) PlaceProxy(*collider_root, *m_parent_transform, GetObject().Position());
}

VANTORA_COMPONENT(CameraColliderChild);

void CameraColliderChild::Describe(Type<CameraColliderChild>& type) {
  type.Message("OnDamage", &CameraColliderChild::OnDamage);
}

void CameraColliderChild::OnDamage(float amount) {
  if (m_parent_destroyable) m_parent_destroyable->OnDamage(amount);
}

void CameraColliderChild::SetParentDestroyable(destroyable* owner) { m_parent_destroyable = owner; }

}  // namespace vantora
