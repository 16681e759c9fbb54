#pragma once

#include "engine/world/component.h"
#include "game/combat/late_rank.h"

namespace vantora {

/// The target that a `WeaponRaycast` has picked.
struct RaycastHitInfo {
  Vec3 point;
  Ref<Object> trans;         ///< The target; none if there is none.
  Ref<Object> colido_trans;  ///< The object of the collider that was hit, which may be the target's child.
  float distance = 0;        ///< From the centre ray.
};

/// Looks ahead of a mount with parallel rays, and tells a weapon every frame which visible target is nearest to the
/// centre line: "OnSetRaycastTarget" or "OnResetRaycastTarget".
class WeaponRaycast : public Component {
 public:
  static constexpr int kLateRank = kTargeterRank;

  static void Describe(Type<WeaponRaycast>& type);

  Ref<Object> linked_transform;  ///< The mount; required.
  LayerMask layer_mask = kAllLayers;
  float raycast_width = 1;
  int raycast_count_1_3_5 = 1;
  float max_length = 350;
  bool set_local_pos_y_to_zero = false;
  float hit_offset = 0;  ///< Pulls the aim point from the surface towards the collider's centre.
  Ref<Object> linked_weapon;
  bool allow_length_fov_add = false;  ///< Reaches further under a wide camera.

  static void ClearStaticData();

  void InitWeapon();

  void OnEnable() override { InitWeapon(); }
  void OnStart() override { InitWeapon(); }
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  void MoveToMount();
  void FindTarget();

  /// Shared by all targeters: a receiver copies what it needs.
  static RaycastHitInfo s_raycast_hit_info;

  float m_max_length_actual = 350;
};

}  // namespace vantora
