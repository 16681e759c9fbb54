/*
 * Sends the camera to another pose on its rail, or back to its starting one. Both events only
 * gather the values, and `camera_movement` does the blending. The values for the screen are chosen
 * anew on each run and the fields stay as they were, so an event can run repeatedly and follows a
 * change of orientation between runs.
 */
#include "game/scripting/event_camera_position.h"

#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/player/camera_movement.h"
#include "game/scripting/landscape_value.h"

namespace vantora {

VANTORA_COMPONENT(EventCameraPosition);

void EventCameraPosition::Describe(Type<EventCameraPosition>& type) {
  type.Field("camera_position", &EventCameraPosition::camera_position)
      .Field("camera_rotation", &EventCameraPosition::camera_rotation)
      .Field("fov", &EventCameraPosition::fov)
      .Field("player_cam_offset_y", &EventCameraPosition::player_cam_offset_y)
      .Field("landscape_camera_position", &EventCameraPosition::landscape_camera_position)
      .Field("landscape_camera_rotation", &EventCameraPosition::landscape_camera_rotation)
      .Field("landscape_fov", &EventCameraPosition::landscape_fov)
      .Field("landscape_player_cam_offset_y", &EventCameraPosition::landscape_player_cam_offset_y)
      .Field("landscape_rot_x_offset", &EventCameraPosition::landscape_rot_x_offset)
      .Field("blend_time", &EventCameraPosition::blend_time)
      .Field("airplane_roll_degrees", &EventCameraPosition::airplane_roll_degrees)
      .Field("reset_z_pos", &EventCameraPosition::reset_z_pos)
      .Field("move_along_camera_dir", &EventCameraPosition::move_along_camera_dir)
      .Message("OnRunEvent", &EventCameraPosition::OnRunEvent);
}

void EventCameraPosition::OnRunEvent() {
  if (!IsEnabled() || !camera_movement::s_instance) return;
  // `kRight` puts the offset on the pitch alone. With a pitch of 30, a camera offset of 5 and a
  // landscape offset of -8, portrait gets 35 and landscape 22. A landscape rotation, if set, then
  // replaces that whole sum, so a landscape pitch of 25 stays 25 with no offset added.
  const Vec3 pitched = camera_rotation + kRight * ForScreen(camera_movement::s_rot_x_offset, landscape_rot_x_offset);
  camera_movement::s_instance->StartPositionLerp(
      ForScreen(camera_position, landscape_camera_position), ForScreen(pitched, landscape_camera_rotation),
      FovForScreen(fov, landscape_fov), ForScreen(player_cam_offset_y, landscape_player_cam_offset_y), blend_time,
      reset_z_pos, move_along_camera_dir, airplane_roll_degrees);
}

VANTORA_COMPONENT(EventCameraPositionRestore);

void EventCameraPositionRestore::Describe(Type<EventCameraPositionRestore>& type) {
  type.Field("blend_time", &EventCameraPositionRestore::blend_time)
      .Field("position_z", &EventCameraPositionRestore::position_z)
      .Field("airplane_roll_degrees", &EventCameraPositionRestore::airplane_roll_degrees)
      .Message("OnRunEvent", &EventCameraPositionRestore::OnRunEvent);
}

void EventCameraPositionRestore::OnRunEvent() {
  if (!IsEnabled() || !camera_movement::s_instance) return;
  // Only the time, the place along the rail and the roll are passed on; the pose to return to is
  // left to the camera.
  camera_movement::s_instance->StartPositionRestoreLerp(blend_time, position_z, airplane_roll_degrees);
}

}  // namespace vantora
