#pragma once

#include "engine/animation/clip.h"
#include "engine/world/component.h"

namespace vantora {

class Animation;
class TriggerAnimationLinker;

/// Takes the camera off its rail and flies it along a clip. Its object must stay active until that has ended. Angles
/// are Euler degrees and times are seconds.
class EventCameraAnimation : public Component {
 public:
  static void Describe(Type<EventCameraAnimation>& type);

  Ref<Animation> animation_obj;  ///< On the camera's parent.
  Ref<Clip> animation_clip;
  float animation_speed = 1;
  float animation_start_time = 0;
  float animation_stop_time = 0;  ///< 0 is the end of the clip.
  float blend_time_start = 4;
  float blend_time_end = 4;
  Wrap wrap_mode = Wrap::Default;  ///< A loop goes on until an `EventCameraAnimationStop`.
  Vec3 local_position;             ///< Of the camera, under the animated parent.
  Vec3 local_rotation;
  float fov = 0;                  ///< 0 keeps it.
  float player_cam_offset_y = 0;  ///< How far below the camera the plane flies; 0 keeps it.
  float airplane_roll_degrees = 720;

  // In landscape, each that is not zero replaces its namesake.
  Vec3 landscape_local_position;
  Vec3 landscape_local_rotation;
  float landscape_fov = 0;
  float landscape_player_cam_offset_y = 0;

  float clip_far = 0;  ///< 0 keeps it.
  float bullets_speed_ratio = 1;
  bool triggers_enabled = false;  ///< The rail goes on firing its triggers.
  Ref<TriggerAnimationLinker> animation_linker;
  Ref<Object> on_anim_end;  ///< Gets "OnRunTrigger".

  void OnRunEvent();

  void OnStart() override;
};

/// Ends the running camera animation.
class EventCameraAnimationStop : public Component {
 public:
  static void Describe(Type<EventCameraAnimationStop>& type);

  Ref<Object> end_position_trans;  ///< If set, the rail goes on from its z.

  void OnRunEvent();
};

}  // namespace vantora
