#pragma once

#include "engine/world/component.h"
#include "game/combat/late_rank.h"

namespace vantora {

// Hit proxies. Bullets fly in the flight plane, so a target that is 3 or more above or below it can only be hit through
// a collider that is kept on the plane, where the camera sees the target.

class destroyable;

/// A proxy of one collider. It goes on a direct child of the damageable object, with the collider.
class camera_collider : public Component {
 public:
  static constexpr int kLateRank = kHitProxyRank;

  static void Describe(Type<camera_collider>& type);

  void OnDamage(float amount);
  void OnDestroyMy() { GetObject().SetActive(false); }
  Ref<destroyable> GetParentDestroyable() const { return m_parent_destroyable; }

  void OnCreate() override;
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void SetFollowingBullet(Component* follower);
  void ClearFollowingBullet(Component* follower);
  void SwitchOn();
  void SwitchOff();

  Ref<destroyable> m_parent_destroyable;
  Ref<Object> m_parent_transform;
};

/// A proxy of several colliders. It goes on a direct child of the damageable object, and projects its own position.
class CameraColliderPlane : public Component {
 public:
  static constexpr int kLateRank = kHitProxyRank;

  static void Describe(Type<CameraColliderPlane>& type);

  Ref<Object> collider_root;  ///< What is moved. Each of its children has a collider and a `CameraColliderChild`.

  void OnDestroyMy() { GetObject().SetActive(false); }
  void OnSpawn();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  Ref<Object> m_parent_transform;
};

/// One collider of a `CameraColliderPlane`.
class CameraColliderChild : public Component {
 public:
  static void Describe(Type<CameraColliderChild>& type);

  void OnDamage(float amount);
  void SetParentDestroyable(destroyable* owner);

 private:
  Ref<destroyable> m_parent_destroyable;
};

}  // namespace vantora
