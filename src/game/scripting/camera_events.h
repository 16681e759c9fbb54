#pragma once

#include "engine/world/component.h"
#include "game/player/shake_info.h"

namespace vantora {

class Clip;
class Spline;
class SplineControllerEx;
class TriggerAnimationLinker;

/// Eases how far ahead of the camera shadows are drawn.
class EventCameraShadowDistance : public Component {
 public:
  static void Describe(Type<EventCameraShadowDistance>& type);

  float shadow_distance_z = 0;
  float landscape_shadow_distance_z = 0;  ///< Replaces it in landscape, unless 0.
  float lerp_time = 4;

  void OnRunEvent();

 private:
  Routine BlendCR(float target);
};

class EventCameraShake : public Component {
 public:
  static void Describe(Type<EventCameraShake>& type);

  ShakeInfo shake_info;

  void OnRunEvent();
};

/// Blends the rail to another speed.
class EventCameraSpeed : public Component {
 public:
  static void Describe(Type<EventCameraSpeed>& type);

  float camera_speed = 0;  ///< Units a second.

  static inline float s_lerp_time = 2;

  void OnRunEvent();
};

/// Blends the rail back to the speed that the level gave the camera.
class EventCameraSpeedRestore : public Component {
 public:
  static void Describe(Type<EventCameraSpeedRestore>& type);

  bool resync_music = false;  ///< Has no effect.

  static inline float s_lerp_time = 2;

  void OnRunEvent();
};

/// Starts a path controller on a spline or, without one, on a clip.
class EventCameraSpline : public Component {
 public:
  static void Describe(Type<EventCameraSpline>& type);

  float player_cam_offset_y = 0;  ///< How far below the camera the plane flies; 0 keeps it.
  Ref<SplineControllerEx> spline_contr_ex;
  bool spline_main_camera = false;  ///< Takes the camera's own controller.
  Ref<Spline> spline_parent;
  Ref<Clip> anim_clip;
  bool spline_end_to_default = false;            ///< The camera returns to its starting pose afterwards.
  Ref<TriggerAnimationLinker> animation_linker;  ///< Has no effect.

  void OnRunEvent();

 private:
  void StartPath(SplineControllerEx& controller);
};

}  // namespace vantora
