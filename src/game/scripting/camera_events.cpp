/*
 * Carries out script events that change the camera's shadow distance, shake, rail speed or path.
 * Each component waits for "OnRunEvent", checks that it is enabled, and then either calls the
 * camera directly or starts a routine that blends a value over several frames. The rail speed is
 * static state of `camera_movement`, so both speed events share one blend and need no camera
 * instance, while the shadow and shake events do nothing without one.
 */
#include "game/scripting/camera_events.h"

#include "engine/animation/animation.h"
#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/enemies/spline.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/scripting/landscape_value.h"
#include "game/scripting/trigger_animation_linker.h"

namespace vantora {
namespace {

// The ratio `left / length` falls from 1 to 0, which is why the target comes first in the `Lerp`.
// From 10 to 20 over 2 seconds, with 0.5 left, the ratio is 0.25 and the speed 17.5. A length of 0
// skips the loop, so nothing is divided by it and the target applies at once.
Routine BlendRailSpeedCR(float target, float length) {
  const float start = camera_movement::s_speed;
  for (float left = length; left > 0;) {
    camera_movement::s_speed = Lerp(target, start, left / length);
    left -= Clock::Delta();
    co_await NextFrame();
  }
  // The loop writes before it takes time off, so its last write still falls short of the target;
  // this lands on it exactly.
  camera_movement::s_speed = target;
}

}  // namespace

VANTORA_COMPONENT(EventCameraShadowDistance);

void EventCameraShadowDistance::Describe(Type<EventCameraShadowDistance>& type) {
  type.Field("shadow_distance_z", &EventCameraShadowDistance::shadow_distance_z)
      .Field("landscape_shadow_distance_z", &EventCameraShadowDistance::landscape_shadow_distance_z)
      .Field("lerp_time", &EventCameraShadowDistance::lerp_time)
      .Message("OnRunEvent", &EventCameraShadowDistance::OnRunEvent);
}

void EventCameraShadowDistance::OnRunEvent() {
  const float target = ForScreen(shadow_distance_z, landscape_shadow_distance_z);
  // A target of 0 counts as not set and leaves the distance alone.
  if (IsEnabled() && camera_movement::s_instance && target > 0) StartRoutine(BlendCR(target));
}

Routine EventCameraShadowDistance::BlendCR(float target) {
  const float start = camera_movement::s_instance->shadow_camera_dist_z;
  // Here time is taken off before the write, unlike in the speed blend. The last pass therefore
  // has a ratio of 0 or less, the end of the curve where the target lies, and no write is needed
  // after the loop.
  for (float left = lerp_time; left > 0;) {
    left -= Clock::Delta();
    camera_movement::s_instance->shadow_camera_dist_z = SmoothStep(target, start, left / lerp_time);
    co_await NextFrame();
  }
}

VANTORA_COMPONENT(EventCameraShake);

void EventCameraShake::Describe(Type<EventCameraShake>& type) {
  type.Field("shake_info", &EventCameraShake::shake_info).Message("OnRunEvent", &EventCameraShake::OnRunEvent);
}

void EventCameraShake::OnRunEvent() {
  if (IsEnabled() && camera_movement::s_instance) camera_movement::s_instance->StartCameraShake(shake_info);
}

VANTORA_COMPONENT(EventCameraSpeed);
VANTORA_CLASS_STATE(EventCameraSpeed, ClassState::StartingValues(EventCameraSpeed::s_lerp_time));

void EventCameraSpeed::Describe(Type<EventCameraSpeed>& type) {
  type.Field("camera_speed", &EventCameraSpeed::camera_speed).Message("OnRunEvent", &EventCameraSpeed::OnRunEvent);
}

void EventCameraSpeed::OnRunEvent() {
  if (IsEnabled()) StartRoutine(BlendRailSpeedCR(camera_speed, s_lerp_time));
}

VANTORA_COMPONENT(EventCameraSpeedRestore);
VANTORA_CLASS_STATE(EventCameraSpeedRestore, ClassState::StartingValues(EventCameraSpeedRestore::s_lerp_time));

void EventCameraSpeedRestore::Describe(Type<EventCameraSpeedRestore>& type) {
  type.Field("resync_music", &EventCameraSpeedRestore::resync_music)
      .Message("OnRunEvent", &EventCameraSpeedRestore::OnRunEvent);
}

void EventCameraSpeedRestore::OnRunEvent() {
  // The default speed is read when the event runs and passed by value, so a later change to it
  // does not move the target of a running blend.
  if (IsEnabled()) StartRoutine(BlendRailSpeedCR(camera_movement::s_default_speed, s_lerp_time));
}

VANTORA_COMPONENT(EventCameraSpline);

void EventCameraSpline::Describe(Type<EventCameraSpline>& type) {
  type.Field("player_cam_offset_y", &EventCameraSpline::player_cam_offset_y)
      .Field("spline_contr_ex", &EventCameraSpline::spline_contr_ex)
      .Field("spline_main_camera", &EventCameraSpline::spline_main_camera)
      .Field("spline_parent", &EventCameraSpline::spline_parent)
      .Field("anim_clip", &EventCameraSpline::anim_clip)
      .Field("spline_end_to_default", &EventCameraSpline::spline_end_to_default)
      .Field("animation_linker", &EventCameraSpline::animation_linker)
      .Message("OnRunEvent", &EventCameraSpline::OnRunEvent);
}

void EventCameraSpline::OnRunEvent() {
  if (!IsEnabled()) return;
  // The camera's controller replaces the one that was set, even if the camera has none, and then
  // no path starts. The settings further down apply in either case.
  if (spline_main_camera && camera_movement::s_instance)
    spline_contr_ex = camera_movement::s_instance->Get<SplineControllerEx>();
  if (spline_contr_ex) StartPath(*spline_contr_ex);
  // This only raises the flag; with the setting off, whatever an earlier event chose stays.
  if (spline_end_to_default) camera_movement::s_spline_end_to_default = true;
  // After the start of the spline, which sets this too.
  if (player_cam_offset_y != 0) player_controller::s_lerp_end_player_cam_offset_y = player_cam_offset_y;
}

// A spline wins over a clip if both are set, and with neither nothing starts. Only the spline
// branch resets the plane's rotation.
void EventCameraSpline::StartPath(SplineControllerEx& controller) {
  if (spline_parent) {
    if (player_controller::s_instance) player_controller::s_instance->ResetPlaneRotation();
    controller.StartSplineEx(spline_parent, kZero, 0);
  } else if (anim_clip) {
    controller.StartAnimation();
    if (const Ref<Animation> animation = controller.Get<Animation>()) {
      // The clip is added under a fixed name so that `Play` finds it whatever the clip itself is
      // called.
      animation->AddClip(*anim_clip, kPathClip);
      animation->Play(kPathClip);
    }
  }
}

}  // namespace vantora
