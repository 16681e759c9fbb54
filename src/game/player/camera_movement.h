#pragma once

#include "engine/render/camera.h"
#include "game/player/shake_info.h"

namespace vantora {

class Animation;
class EventCameraAnimation;
class Light;

VANTORA_ENUM(eCameraScreenType, CST_Portrait, CST_WideMobile_UNUSED, CST_WideMac);

/// How the camera stands for one screen format.
struct CameraInfo {
  static void Describe(Type<CameraInfo>& type);
  void ApplyToCamera(Camera& camera) const;

  bool use_default = true;  ///< Landscape only: built-in values replace all of these but `clip_far`.
  Vec3 pos{0, 130, -36};
  float rotation_x = 55;
  float fov = 60;  ///< Vertical, in degrees.
  float clip_near = 20;
  float clip_far = 400;
};

/// Carries a mission's camera along its rail, fires the level triggers that it passes, and runs the scripted blends,
/// animations and shakes that take it off the rail. `player_controller` drives it. Its object is tagged "MainCamera",
/// under a parent with an `Animation`; triggers are the objects on layer 19 beyond the one tagged "Cell".
class camera_movement : public CameraEffect {
 public:
  static void Describe(Type<camera_movement>& type);

  /// Scripted poses are written for a camera of this height, and shifted to the mission's own.
  static constexpr float kReferenceHeight = 130;

  bool keep_current_camera = false;  ///< Leaves the camera as the scene set it.
  CameraInfo camera_normal;          ///< Portrait.
  CameraInfo camera_mac;             ///< Landscape.
  float speed = 1;                   ///< Units a second.
  Ref<Object> rain_particel;         ///< Kept 200 ahead.
  Ref<Object> water_light_trans;
  float water_light_dist_z = 200;
  Ref<Object> mirror_obj;  ///< Asked to draw its reflection before each frame.
  Ref<Object> rain_boxes;  ///< Kept unrotated.
  Ref<Object> shadow_camera_trans;
  float shadow_camera_dist_z = 200;    ///< How deep into the view shadows reach.
  Ref<Camera> shadow_camera_particle;  ///< Covers half of that depth.
  Ref<Object> lights_camera_trans;
  float lights_camera_dist_z = 200;
  Ref<Light> dir_light;                   ///< With it the shadow cameras are fitted to the view; without, they follow.
  std::vector<Ref<Object>> trigger_list;  ///< In order of z; collected at creation.

  bool m_triggers_enabled = true;
  float m_camera_fov = 60;  ///< The field of view that blends return to.

  static inline Ref<camera_movement> s_instance;
  static inline Ref<Camera> s_camera;
  static inline Ref<Object> s_camera_transform;
  static inline float s_speed = 8;
  static inline float s_default_speed = 0;
  static inline Vec3 s_forced_cam_pos;  ///< x and y of the rail; z is the offset of the last scripted pose.
  static inline Quat s_forced_cam_rot;
  static inline Vec3 s_camera_pos;
  static inline Vec3 s_camera_pos_without_player_offset;
  static inline Quat s_camera_rot_without_tailgunner_offset;
  static inline Vec3 s_prev_cam_pos;
  static inline Quat s_prev_cam_rot;
  static inline Vec3 s_prev_cam_pos_without_offset;
  static inline bool s_spline_cam = false;  ///< An animation or a blend moves the camera instead of the rail.
  static inline bool s_spline_end_to_default = false;
  static inline Vec3 s_camera_rot_speed;  ///< y: degrees a second of yaw during animations.

  // What the screen format changed against a 9:16 portrait view.
  static inline float s_landscape_z_offset = 0;  ///< How far the landscape camera stands further back.
  static inline float s_trigger_activation_offset = 0;
  static inline float s_attack_z_offset = 0;  ///< How much further a tall screen sees.
  static inline float s_fov_offset = 0;
  static inline float s_rot_x_offset = 0;

  // The rail (camera_movement.cpp)

  void OnCreate() override;
  void OnBeforeCull(Camera& camera) override;
  void CheckContent(std::vector<std::string>& problems) const override;

  /// Moves the camera one frame and fires the triggers that it has passed.
  void UpdateInternal();
  /// Publishes the pose and brings along what follows the camera.
  void UpdateCameraPosition();
  void UpdateCameraFromAspectRatio(eCameraScreenType camera_screen_type);
  /// Widens the view on screens narrower than 9:16, so that they show as much from side to side.
  static float CalcPortraitFov(float portrait_fov, const Camera* camera);
  /// How far the rail moved the camera in this frame.
  static Vec3 GetFramePositionDelta() { return s_camera_pos_without_player_offset - s_prev_cam_pos_without_offset; }
  /// The way that the camera faces, laid flat.
  Vec3 HorizontalForward() const { return Normalized(WithY(GetObject().Forward(), 0)); }
  void OnSetWaterLight(Object* light) { water_light_trans = light; }

  // Triggers (camera_movement_triggers.cpp)

  /// Collects the scene's triggers and returns how many there are.
  static int OnResolveTriggers();
  static int TriggerComparer(const Object* a, const Object* b);
  /// Switches off the triggers of the other mission parts and puts the camera at the start of this one.
  void SeekTriggers(int level_part);
  /// Firing goes on from this trigger.
  void SeekTrigger(const Object* trigger);
  void OnEnableTriggers() { m_triggers_enabled = true; }
  void OnDisableTriggers() { m_triggers_enabled = false; }
  void OnToggleTriggers() { m_triggers_enabled = !m_triggers_enabled; }
  bool GetTriggersEnabled() const { return m_triggers_enabled; }

  // Scripted moves (camera_movement_scripted.cpp)

  /// Blends to a pose relative to the rail. An `anim_fov` or `player_cam_offset_y` of 0 means the mission's own.
  void StartPositionLerp(Vec3 camera_position, Vec3 camera_rotation, float anim_fov, float player_cam_offset_y,
                         float blend_time, bool reset_z_pos, bool move_along_camera_dir, float airplane_roll_degrees);
  void StartPositionRestoreLerp(float blend_time, float position_z, float airplane_roll_degrees);
  /// The event runs this on itself.
  Routine StartAnimation(Ref<EventCameraAnimation> cam_anim);
  /// The rail goes on from the z of `end_pos_trans`, if there is one.
  void StopAnimation(const Object* end_pos_trans);
  bool IsPlayingAnimation() const;
  void StartCameraShake(const ShakeInfo& shake_info);
  void OnSplineStart();
  void OnSplineFinished();

 private:
  void FitPortraitView();
  void PlaceFollowers();
  void UpdateFollowerCameras();
  void MoveAlongRail(bool along_camera_dir);
  void PublishPose();
  static float RailStep() { return Clock::Delta() * s_speed; }
  float ZAhead(float distance) const { return s_camera_pos.z + HorizontalForward().z * distance; }

  void FirePassedTriggers();
  void JumpTo(Object& trigger);
  Ref<Object> SeekBoss();
  void SeekPartStart(const std::string& part_name);

  void BeginBlend(float seconds);
  bool IsBlending() const { return m_anim_lerp_timer != 0 && m_anim_lerp_len != 0; }
  float AdvanceBlend(float end_fov);
  void UpdatePositionLerp();
  Ref<Animation> GetRailAnimation() const;
  float LoadClip(const EventCameraAnimation& cam_anim);
  void BeginAnimationBlendIn(const EventCameraAnimation& cam_anim, float seconds);
  void BeginAnimationBlendOut(float seconds);
  bool RunAnimationEndTrigger(Object& trigger);
  void SampleAnimation(float time);
  void UpdateAnimatedCamera();
  void UpdateAnimatedCameraLerpToNormal();
  void UpdateYawRate();
  void BeginSplineBlend(float seconds, float end_offset_y);
  Routine CameraShakeCR(ShakeInfo shake_info);
  void AddShake(const ShakeInfo& shake_info, float fade_value, float shake_time);

  Ref<Camera> m_camera;
  Ref<Camera> m_shadow_camera;
  float m_shadow_camera_dist_y = 0;
  Quat m_start_rot;
  int m_trigger_ix = 0;  ///< The next trigger to reach.
  bool m_move_along_camera_dir = false;

  // Pose blends and animations share one blend: whichever started last owns it.
  float m_anim_lerp_timer = 0;
  float m_anim_lerp_len = 0;
  float m_anim_fov = 0;
  float m_anim_start_fov = 0;
  Vec3 m_lerp_start_cam_pos;  ///< While an animation blends out, where it is heading.
  Quat m_lerp_start_cam_rot;
  Vec3 m_lerp_end_cam_pos;

  bool m_lerp_anim_end = false;  ///< The animation is blending out.
  bool m_anim_stop = false;
  Vec3 m_anim_stop_end_pos;
  Vec3 m_anim_local_position;
  Vec3 m_anim_local_rotation;
  float m_animation_time = 0;
  float m_animation_speed = 0;
  float m_animation_stop_time = 0;  ///< 0 while there is no animation.
  bool m_cancel_prev_anim = false;
  bool m_inside_camera_anim = false;
  Vec3 m_prev_camera_dir;
  Vec3 m_shake_frame_sum;
};

}  // namespace vantora
