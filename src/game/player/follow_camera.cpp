/*
 * Registers the component FollowCamera and binds its settings to names, with no behaviour of its
 * own.
 */
#include "game/player/follow_camera.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(FollowCamera);

void FollowCamera::Describe(Type<FollowCamera>& type) {
  // Each string is given separately from its member pointer, so renaming a member leaves the
  // registered name as it was. Content that sets a field by name depends on the string, and a
  // changed string has to be changed there too.
  type.Field("follow_camera_start_dist_x", &FollowCamera::follow_camera_start_dist_x)
      .Field("follow_camera_start_dist_y", &FollowCamera::follow_camera_start_dist_y)
      .Field("follow_camera_start_dist", &FollowCamera::follow_camera_start_dist)
      .Field("follow_camera_dist", &FollowCamera::follow_camera_dist)
      .Field("follow_camera_end_dist_x", &FollowCamera::follow_camera_end_dist_x)
      .Field("follow_camera_end_dist_y", &FollowCamera::follow_camera_end_dist_y)
      .Field("follow_camera_end_dist", &FollowCamera::follow_camera_end_dist)
      .Field("follow_camera_stay_time", &FollowCamera::follow_camera_stay_time)
      .Field("follow_lerp_time", &FollowCamera::follow_lerp_time)
      .Field("wide_start_offset", &FollowCamera::wide_start_offset)
      .Field("wide_end_offset", &FollowCamera::wide_end_offset)
      .Field("m_attack_offset", &FollowCamera::m_attack_offset);
}

}  // namespace vantora
