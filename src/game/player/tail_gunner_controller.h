#pragma once

#include "engine/world/component.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

class EventScreenFade;
class particle_damage_raycast_shuriken;

/// The gunner's cabin, which replaces the plane for a while: the hand aims two cannons as the camera sways along its
/// rail. Its object, in the persistent scene, is active only while the mode is on or being switched; the frames and
/// cross-hairs lie under it.
class TailGunnerController : public Component {
 public:
  static void Describe(Type<TailGunnerController>& type);

  Ref<Object> canon_trans;            ///< Aimed each frame, and told to start and stop shooting.
  Ref<Object> canon_trans_player_2;   ///< Copies the first.
  Ref<Object> camera_trans;           ///< Has the `Camera` that sees the cabin.
  Ref<Object> cabine_model_root;      ///< Turns in yaw.
  Ref<Object> cannons_1_models_root;  ///< Turns in pitch, as do the second gun and the cross-hair.
  Ref<Object> cannons_2_models_root;
  Ref<Object> cross_hair_model_root;
  Ref<Object> cross_hair_model_root_player_1;  ///< Hidden when the mode starts, as is the second.
  Ref<Object> cross_hair_model_root_player_2;
  Vec3 camera_rot{25, 25, 0};  ///< The most pitch and yaw that aiming adds to the camera.
  Ref<EventScreenFade> screen_fade;
  Ref<Object> frame_left;
  Ref<Object> frame_right;
  Ref<particle_damage_raycast_shuriken> particle_damager_shuriken;

  static inline Ref<TailGunnerController> s_instance;
  static constexpr int s_dogfight_freq = 5;  ///< Every so many passing planes, one goes for the gunner.
  static inline int s_dogfight_cnt = 0;
  static constexpr float s_anim_cam_rot_y = 15;  ///< Degrees of sway.
  static inline Vec3 s_last_cam_pos;             ///< What enemies aim at.
  static inline Vec3 s_last_cannon_pos;
  static inline Vec3 s_last_cannon_dir = kOne;
  static inline Vec3 s_last_cannon_pos_player_2;
  static inline Vec3 s_last_cannon_dir_player_2 = kOne;
  static inline bool s_inside_activation_cr = false;
  static inline bool s_inside_activation = false;
  static inline int s_activations_cnt = 0;

  /// The player is in the cabin.
  static bool IsOn();

  void OnCreate() override;
  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;

  /// Switches while the screen fade covers the view. The weapon runs this on itself.
  Routine TailGunnerActivateScreenFadeCR(bool activate, eSpecialWeaponType tail_gunner_weapon_type);
  /// Switches at once. Switching off this way leaves the main gun to the level.
  void TailGunnerActivate(bool activate, eSpecialWeaponType tail_gunner_weapon_type);
  /// After the camera has moved for the frame.
  void UpdateInternal();
  void SetDamagePerSecond(float damage_per_second);
  /// How many pixels at most the aim lies above the finger.
  float GetFingerTouchOffset() const { return m_finger_touch_offset_y; }
  void DeactivateStaticPlayer();

 private:
  void TailGunnerPrepare();
  void TailGunnerActivateInternal(bool activate, eSpecialWeaponType tail_gunner_weapon_type);
  void Sway(Object& view);
  float AimCabin(float blend);
  void AimCannons(Object& view, float blend);
  void PitchGunModels(float cabin_pitch);

  Ref<Object> m_transform;
  Ref<Camera> m_camera;
  Vec3 m_euler_rot;  ///< The smoothed aim from the screen's centre, -1..1: x down, y right.
  Vec3 m_screen_pos;
  float m_finger_touch_offset_y = 0;
  Vec3 m_cam_rotation;  ///< y: the sway.
  float m_default_camera_rotation_speed = 3;
  float m_camera_rotation_speed_2 = 3;  ///< With the sway's sign.
  Vec3 m_prev_model_dir = kForward;
  Vec3 m_prev_cannon_dir = kForward;
  bool m_is_starting = false;
};

}  // namespace vantora
