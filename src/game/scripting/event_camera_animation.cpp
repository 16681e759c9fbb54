/*
 * Starts and ends camera flights along a clip. `OnStart` first settles the times and folds the
 * landscape values into the plain fields, so `OnRunEvent` can hand the whole component to the
 * camera. The flight is a routine of this component rather than of the camera, whereas the stop
 * event acts on the camera directly and needs no link to the event that started the flight.
 */
#include "game/scripting/event_camera_animation.h"

#include "engine/animation/animation.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/player/camera_movement.h"
#include "game/scripting/landscape_value.h"
#include "game/scripting/trigger_animation_linker.h"

namespace vantora {

VANTORA_COMPONENT(EventCameraAnimation);

void EventCameraAnimation::Describe(Type<EventCameraAnimation>& type) {
  type.Field("animation_obj", &EventCameraAnimation::animation_obj)
      .Field("animation_clip", &EventCameraAnimation::animation_clip)
      .Field("animation_speed", &EventCameraAnimation::animation_speed)
      .Field("animation_start_time", &EventCameraAnimation::animation_start_time)
      .Field("animation_stop_time", &EventCameraAnimation::animation_stop_time)
      .Field("blend_time_start", &EventCameraAnimation::blend_time_start)
      .Field("blend_time_end", &EventCameraAnimation::blend_time_end)
      .Field("wrap_mode", &EventCameraAnimation::wrap_mode)
      .Field("local_position", &EventCameraAnimation::local_position)
      .Field("local_rotation", &EventCameraAnimation::local_rotation)
      .Field("fov", &EventCameraAnimation::fov)
      .Field("player_cam_offset_y", &EventCameraAnimation::player_cam_offset_y)
      .Field("airplane_roll_degrees", &EventCameraAnimation::airplane_roll_degrees)
      .Field("landscape_local_position", &EventCameraAnimation::landscape_local_position)
      .Field("landscape_local_rotation", &EventCameraAnimation::landscape_local_rotation)
      .Field("landscape_fov", &EventCameraAnimation::landscape_fov)
      .Field("landscape_player_cam_offset_y", &EventCameraAnimation::landscape_player_cam_offset_y)
      .Field("clip_far", &EventCameraAnimation::clip_far)
      .Field("bullets_speed_ratio", &EventCameraAnimation::bullets_speed_ratio)
      .Field("triggers_enabled", &EventCameraAnimation::triggers_enabled)
      .Field("animation_linker", &EventCameraAnimation::animation_linker)
      .Field("on_anim_end", &EventCameraAnimation::on_anim_end)
      .Message("OnRunEvent", &EventCameraAnimation::OnRunEvent);
}

// The results overwrite the fields, so this must run once and before the event: a second pass in
// portrait would add the pitch offset again. The screen's orientation is also fixed here, and
// turning the device later does not change the pose.
void EventCameraAnimation::OnStart() {
  animation_start_time = std::max(animation_start_time, 0.f);
  // A stop time outside the clip falls back to 0, the clip's end. For a clip of 5 seconds, 8
  // becomes 0 and 3 stays. Without a clip only negative times can be caught.
  if (animation_stop_time < 0 || (animation_clip && animation_stop_time > animation_clip->Length()))
    animation_stop_time = 0;

  local_position = ForScreen(local_position, landscape_local_position);
  local_rotation = ForScreen(local_rotation, landscape_local_rotation);
  player_cam_offset_y = ForScreen(player_cam_offset_y, landscape_player_cam_offset_y);
  fov = FovForScreen(fov, landscape_fov);
  // Comes after the choice for the screen, so landscape goes without the offset even where it
  // keeps the plain rotation. A pitch of 20 with an offset of -5 gives 15 in portrait and 20 in
  // landscape.
  if (!PlatformUtils::IsLandscape()) local_rotation.x += camera_movement::s_rot_x_offset;
}

void EventCameraAnimation::OnRunEvent() {
  if (!IsEnabled() || !animation_clip || !animation_obj || !camera_movement::s_instance) return;
  StartRoutine(camera_movement::s_instance->StartAnimation(this));
  // Runs beside the flight as a second routine, and is given the object that holds the animation,
  // not this one.
  if (animation_linker) StartRoutine(animation_linker->CheckTriggersByAnimationCR(animation_obj->GetObject(), true));
}

VANTORA_COMPONENT(EventCameraAnimationStop);

void EventCameraAnimationStop::Describe(Type<EventCameraAnimationStop>& type) {
  type.Field("end_position_trans", &EventCameraAnimationStop::end_position_trans)
      .Message("OnRunEvent", &EventCameraAnimationStop::OnRunEvent);
}

void EventCameraAnimationStop::OnRunEvent() {
  if (IsEnabled() && camera_movement::s_instance) camera_movement::s_instance->StopAnimation(end_position_trans);
}

}  // namespace vantora
