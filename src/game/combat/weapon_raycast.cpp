/*
 * Picks a target for a weapon once a frame. The object is first moved onto its mount, then
 * `FindTarget` casts the rays from there and writes the best hit to the shared
 * `s_raycast_hit_info`, and `OnLateFrame` adjusts the aim point and sends the result. The next
 * targeter overwrites that record, so the search and the message must stay together in one call.
 */
#include "game/combat/weapon_raycast.h"

#include "engine/base/class_state.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/world/type.h"
#include "game/combat/damage_delivery.h"
#include "game/core/layers.h"
#include "game/player/camera_movement.h"

namespace vantora {

namespace {

/// In front of the camera, and not above the top of the screen.
bool HasComeIntoView(const Object& target) {
  if (!camera_movement::s_camera) return false;
  const Vec3 view = camera_movement::s_camera->WorldToViewport(target.Position());
  // The sides and the bottom edge are not tested, so a target beyond those still counts.
  return view.z > 0 && view.y < 1;
}

}  // namespace

RaycastHitInfo WeaponRaycast::s_raycast_hit_info;

VANTORA_COMPONENT(WeaponRaycast);
VANTORA_CLASS_STATE(WeaponRaycast, ClassState::Reset(Lasting::kScene, &WeaponRaycast::ClearStaticData));

void WeaponRaycast::Describe(Type<WeaponRaycast>& type) {
  type.Field("linked_transform", &WeaponRaycast::linked_transform)
      .Field("layer_mask", &WeaponRaycast::layer_mask)
      .Field("raycast_width", &WeaponRaycast::raycast_width)
      .Field("raycast_count_1_3_5", &WeaponRaycast::raycast_count_1_3_5)
      .Field("max_length", &WeaponRaycast::max_length)
      .Field("set_local_pos_y_to_zero", &WeaponRaycast::set_local_pos_y_to_zero)
      .Field("hit_offset", &WeaponRaycast::hit_offset)
      .Field("linked_weapon", &WeaponRaycast::linked_weapon)
      .Field("allow_length_fov_add", &WeaponRaycast::allow_length_fov_add);
}

void WeaponRaycast::ClearStaticData() { s_raycast_hit_info = {}; }

void WeaponRaycast::InitWeapon() {
  // Worked out only here, so a change of `max_length` counts from the next `InitWeapon`.
  m_max_length_actual = BeamReach(max_length, allow_length_fov_add);
  MoveToMount();
}

void WeaponRaycast::MoveToMount() {
  Object& object = GetObject();
  object.SetPosition(linked_transform->Position());
  object.SetRotation(linked_transform->Rotation());
  // Has to follow the move to the mount, which sets the local height anew.
  if (set_local_pos_y_to_zero) object.SetLocalPosition(WithY(object.LocalPosition(), 0));
}

void WeaponRaycast::OnLateFrame() {
  // While time stands still nothing is sent, and the weapon keeps its last target.
  if (Clock::Scale() == 0) return;
  MoveToMount();
  FindTarget();
  if (!linked_weapon) return;

  RaycastHitInfo& target = s_raycast_hit_info;
  if (!target.trans) {
    linked_weapon->Send("OnResetRaycastTarget");
    return;
  }
  const Vec3 center = target.colido_trans->Position();
  // A point within about 0.3 of the centre (0.1 squared) stays as it is. Farther out, a hit 4 from
  // the centre with a `hit_offset` of 1 ends up 3 from it.
  if (DistanceSq(target.point, center) > 0.1f) target.point = MoveTowards(target.point, center, hit_offset);
  linked_weapon->Send("OnSetRaycastTarget", target);
}

void WeaponRaycast::FindTarget() {
  const Object& object = GetObject();
  const Vec3 forward = object.Forward();
  RaycastHitInfo& best = s_raycast_hit_info;
  // Infinity lets the first visible hit win, and the empty `trans` stands for no target if none
  // does.
  best = {.distance = kInfinity};
  for (int i = 0; i < raycast_count_1_3_5; ++i) {
    const Vec3 start = object.Position() + object.Right() * ParallelRayOffset(i, raycast_count_1_3_5, raycast_width);
    RayHit hit;
    // A ray gives one hit, so a target rejected below is not replaced by one behind it on the same
    // ray.
    if (!Physics::CastRay({start, forward}, m_max_length_actual, layer_mask, hit)) continue;
    const Ref<Object> target = HitIdentity(*hit.object);
    // The cross product with the unit forward vector leaves the distance from the centre line: a
    // hit 50 ahead and 2 to the right gives 2. It is measured from the object and not from the
    // ray's own start, so that the rays can be compared.
    const float off_center = Length(Cross(forward, hit.point - object.Position()));
    // On equal distances the earlier ray keeps its target.
    if (off_center < best.distance && HasComeIntoView(*target)) best = {hit.point, target, hit.object, off_center};
  }
}

void WeaponRaycast::CheckContent(std::vector<std::string>& problems) const {
  if (!linked_transform) problems.push_back("linked_transform is required");
  if (layer_mask.Has(kLayerPlayer))
    problems.push_back("layer_mask holds the player's layer, so it can pick its own plane");
}

}  // namespace vantora
