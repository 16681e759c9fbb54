#pragma once

#include "engine/world/component.h"

namespace vantora {

/// The settings of an attack in which enemies fly along with the camera for a while; their path controller runs it.
/// Distances are ahead of the camera; beyond 200 they grow with the view of tall screens.
class FollowCamera : public Component {
 public:
  static void Describe(Type<FollowCamera>& type);

  float follow_camera_start_dist_x = 0;  ///< 0 takes the attack offset's x.
  float follow_camera_start_dist_y = 0;  ///< Added to the attack height.
  float follow_camera_start_dist = 200;
  float follow_camera_dist = 150;      ///< While following; 0 takes the attack offset's z.
  float follow_camera_end_dist_x = 0;  ///< 0 keeps the attacker's x.
  float follow_camera_end_dist_y = 0;
  float follow_camera_end_dist = 200;
  float follow_camera_stay_time = 10;
  float follow_lerp_time = 4;  ///< Of the entry, and of the exit.
  Vec3 wide_start_offset;      ///< Added in landscape.
  Vec3 wide_end_offset;
  Vec3 m_attack_offset;  ///< From the camera, with the height taken against a camera at 130.

  void SetAttackOffset(Vec3 offset) { m_attack_offset = offset; }
  Vec3 GetAttackOffset() const { return m_attack_offset; }
};

}  // namespace vantora
