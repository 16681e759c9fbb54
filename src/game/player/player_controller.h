#pragma once

#include <array>

#include "engine/math/geometry.h"
#include "engine/world/component.h"
#include "game/core/game_enums.h"
#include "game/destruction/bonus_type.h"
#include "game/destruction/explosion_set_type.h"
#include "game/player/player_plane_type.h"
#include "game/player/special_weapon_type.h"
#include "game/scripting/text_id.h"
#include "game/scripting/tutorial_action_type.h"

namespace vantora {

class ExplosionBase;
class gui_airplane;
class Material;
class PlayerPlaneModel;
class PlayerSpecialWeapon;
class PlayerSpecialWeaponTailGunner;
class Renderer;

/// The player's plane, and the driver of a mission's frame: the camera rail, the bullets and the enemies move only when
/// this advances them. It lives in the persistent scene and is set up anew for each mission. Its object needs a `Body`
/// and a trigger `Collider`.
class player_controller : public Component {
 public:
  static void Describe(Type<player_controller>& type);

  static constexpr float kFullHealth = 100;
  static constexpr float kShieldBlinkTime = 1;

  float tilt_angle_x = 25;  ///< The largest pitch, in degrees.
  float tilt_angle_z = 50;  ///< The largest bank.
  float tilt_smooth_time = 0.1f;
  float tilt_smooth_max_speed = 1000;
  float screen_speed_smooth_time = 0.05f;  ///< How far the plane lags behind the hand, in seconds.
  float health = kFullHealth;
  Ref<Object> particle_explosion;  ///< Burns while the wreck falls; may be none.
  eExplosionSetType explosion_type =
      eExplosionSetType::EXPLOSION_SET_NONE;             ///< Its air explosion plays when the plane is lost.
  float max_speed = 20;                                  ///< The move speed at which pitch and bank reach their limits.
  float acceleration_tilt = 800;                         ///< Pixels a second under keys or tilt; follows the screen.
  std::vector<Ref<PlayerPlaneModel>> plane_models_list;  ///< Every plane and skin.
  int lifes_cnt = 3;
  Ref<gui_airplane> airplane_preview_gui;

  bool alive = true;
  float death_timer = 0;  ///< Real seconds that the wreck has left to fall.
  Vec3 start_position;
  Vec3 m_screen_pos;  ///< Where the hand wants the plane, in pixels.
  Vec3 m_player_pos;
  Vec3 m_rel_pos;  ///< The plane's offset from the camera, on the flight plane.

  static inline Ref<player_controller> s_instance;
  static inline Ref<player_controller> s_instance_player_2;
  static inline Ref<Object> s_player;
  static inline Ref<Object> s_player_transform;
  static inline bool s_paused = false;
  static inline Vec3 s_player_pos;
  static inline float s_player_height = 0;
  static inline Plane s_player_plane;  ///< The horizontal flight plane; its normal points down.
  static inline float s_player_hit_radius = 6;
  static inline float s_player_hit_radius_small = 4.4f;
  static inline float s_player_hit_radius_sq = 36;
  static inline int s_plane_model_ix = 0;
  static inline int s_cycle_weapon_ix = -1;  ///< In the event's weapon list; -1 while no cycle runs.
  static inline bool s_score_need_update = false;
  static inline int s_max_lifes_cnt = 4;
  static inline bool s_perspective_correction = true;  ///< Yaws the plane towards its side of the screen.
  static inline Vec3 s_shadow_pos;

  // The camera at the mission's start, and the plane's place under it.
  static inline Vec3 cam_start_position;
  static inline Quat cam_start_rotation;
  static inline float s_player_cam_offset_y = 0;  ///< The flight plane's height relative to the camera.
  static inline float s_start_player_cam_offset_y = 0;
  static inline float s_cam_rel_pos_x = 0;  ///< How far the camera has slid sideways after the plane.

  // The blend that a scripted camera move starts.
  static inline float s_lerp_len = 0;
  static inline float s_lerp_timer = 0;
  static inline float s_lerp_start_player_cam_offset_y = 0;
  static inline float s_lerp_end_player_cam_offset_y = 0;
  static inline float s_lerp_roll_degrees = 720;
  static inline Vec3 s_lerp_start_player_pos;
  static inline Quat s_lerp_start_player_rot;
  static inline Vec3 s_lerp_start_cam_pos;
  static inline Quat s_lerp_start_cam_rot;
  static inline float s_lerp_start_fov = 60;
  static inline float s_lerp_end_fov = 60;

  // Control settings, and the part of the screen that the plane may use.
  static inline eControllsType s_controlls_type = eControllsType::CTRL_TOUCH;
  static inline float s_controlls_zero_pos = -0.5f;
  static inline float s_controlls_sensitivity = 0.35f;
  static inline float s_acc_sens_x = 1 / 0.35f;
  static inline float s_acc_sens_min_y = 1 / 0.35f;
  static inline float s_acc_sens_max_y = 1 / 0.35f;
  static inline float s_acc_death_zone_x = 0.028f;
  static inline float s_acc_death_zone_y = 0.028f;
  static inline float s_max_touch_pos_x = 310;
  static inline float s_min_touch_pos_x = 10;
  static inline float s_max_touch_pos_y = 390;
  static inline float s_camera_out_death_zone = 0;  ///< How far the camera may slide sideways on this screen.
  static inline float s_camera_out_death_zone_max = 22.5f;

  // Set-up and the frame (player_controller.cpp)

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

  /// At creation, and again before each mission.
  void AwakeInitPlayer();
  /// When a scene starts. A mission is left paused under the shop.
  void StartInitPlayer();

  /// While this is set, the plane copies its pose instead of being steered.
  void SetAnimatedTransform(Object* animated);
  bool IsAnimated() const { return m_animated_trans; }
  bool IsWeaponSelectionLocked() const { return IsAnimated(); }
  Ref<Object> GetPlayerTransform() const { return GetObject(); }
  /// The point that enemies aim at.
  static Vec3 GetPlayerOrTailGunnerPos();
  // There is only ever one player, and it is local.
  bool IsLocalPlayer() const { return true; }
  static bool IsChildOfLocalPlayer(const Object*) { return true; }
  static Ref<player_controller> GetPlayer(const Object*) { return s_instance; }

  // Steering (player_controller_steering.cpp)

  static void SetControllsType(eControllsType controlls_type);
  /// Counts from the next `SetControllsSensitivity`.
  static void SetControllsZeroPos(float zero_pos) { s_controlls_zero_pos = zero_pos; }
  /// `slider` runs from 0.1 (dull) to 0.6 (keen).
  static void SetControllsSensitivity(float slider);
  /// The scheme that steers now: keys and the mouse take over from the configured one by themselves.
  static eControllsType GetUsedControllsType();
  void InitControllsByResolutionAndOrientation();
  /// 0 restores the value that the scene set.
  void SetScreenSpeedSmoothTime(float seconds);
  void ResetPlaneRotation();
  void StartPositionLerp() { ResetPlaneRotation(); }
  void UpdateShadow();
  void OnEnableControls() { m_controls_enabled = true; }
  void OnDisableControls() { m_controls_enabled = false; }
  /// Keeps the next touch from counting as a request for a bomb.
  void ResetLastTouchTime() { m_last_touch_time = kNoRecentTouch; }
  /// The yaw that makes something at `screen_x` (0 left, 1 right) seem to point straight up the screen.
  static float PerspectiveYaw(float screen_x);

  Vec3 GetPlayerPos() const { return m_player_pos; }
  Vec3 GetScreenPos() const { return m_screen_pos; }
  Vec3 GetScreenPosSmooth() const { return m_cur_screen_pos; }
  Vec3 GetRelPos() const { return m_rel_pos; }
  Vec3 GetMoveSpeed() const { return move_speed; }
  float GetPerspectiveCorrectionEulerAngleY() const { return m_perspective_correction_euler_angle_y; }
  Ref<Object> GetPlaneModelTransform() const { return m_plane_transform; }

  // Health (player_controller_health.cpp)

  void OnDamage(float damage);
  void SetFullHealth();
  bool IsAlive() const { return alive; }
  void SetInvulnerable(bool invulnerable) { m_invulnerable = invulnerable; }
  /// By a weapon or the shield; `SetInvulnerable` does not count.
  bool IsPlayerInvulnerable() const { return m_player_invulnerable_weapon_cnt > 0 || m_temporal_shield_active; }
  void OnGameOver();
  void OnRevive();
  Routine ChangeHitMaterial();
  void SetDefaultMaterial();
  void SetDefaultMaterialSafe();
  void OnSetSmallCollider();
  void OnSetNormalCollider();
  void OnTriggerEnter(Collider& other) override;
  void OnSaveCheckpointMultiMission();
  Routine OnLoadCheckpointCR();

  // Pause, pick-ups and the tutorial (player_controller_play.cpp)

  static void WorldPause(bool pause);
  static void PauseMusicAndSounds();
  /// With `resync` the music starts again from its stored start time.
  static void PlayMusicAndSounds(bool resync);
  /// Levels may call this; the music is left as it is.
  void ResyncMusicWithFade(bool first_resync) {}
  void OnAddScore(int score);
  void OnAddCoins(int coins);
  void OnAddGems(int gems);
  void OnBonusPickUp(eBonusType bonus_type);
  void SaveInventoryState();
  void UpdateFromGameData();
  Routine StartTutorialActionCR(TutorialActionType action, TextID text);
  TutorialActionType GetTutorialAction() const { return m_tutorial_action; }
  void SetTutorialActionDone(bool done) { m_tutorial_action_done = done; }
  void CloseChallengeCallback(bool ok);

  // Weapons and plane models (player_controller_weapons.cpp)

  /// Enters the weapon in the registry of active ones, again if it is there already. A full registry ignores it.
  void ActivateWeapon(PlayerSpecialWeapon* weapon);
  void DeactivateWeapon(const PlayerSpecialWeapon* weapon);
  bool IsWeaponActive(const PlayerSpecialWeapon* weapon) const;
  void ClearActiveWeapons();
  bool IsSomeExclusiveWeaponActive() const { return m_exclusive_weapon_active_cnt > 0; }
  void SetTemporalShieldActive(bool active) { m_temporal_shield_active = active; }
  bool IsTemporalShieldActive() const { return m_temporal_shield_active; }

  Ref<PlayerPlaneModel> GetActivePlaneModel() const;
  Ref<PlayerPlaneModel> GetPlayerPlaneModel(PlayerPlaneType plane_type) const;
  /// -1 when there is none.
  int GetPlayerPlaneModelIndex(PlayerPlaneType plane_type) const;
  void UpdatePlaneModelByType(PlayerPlaneType plane_type);
  /// Shows the model of `s_plane_model_ix`, with all weapons off, and hides the others.
  void UpdatePlaneModel();
  void LoadPlaneModelsState();
  void SavePlaneModelsState();
  void ActivatePlaneModel(bool show);
  void ActivatePlaneModelForTailGunner(bool show);

  void ActivateTemporalShield(float shield_time, float blink_time);
  void DeactivateTemporalShield();
  void DeactivateAllTemporalShields();

  // Levels switch the untimed gunner on, and either kind off.
  void ActivateTailGunner();
  void ActivateTailGunner(eSpecialWeaponType weapon_type);
  void ActivateTailGunnerScreenFade();
  void DeactivateTailGunner();
  void DeactivateTailGunner(eSpecialWeaponType weapon_type);
  void DeactivateTailGunnerScreenFade();
  void DeactivateTailGunnerScreenFade(eSpecialWeaponType weapon_type);

  void ActivateOrCycleWeapons();
  Routine ActivateOrCycleWeaponsCR();

  /// Of the flown plane; may be none.
  Ref<PlayerSpecialWeapon> GetFirepowerWeapon() const;
  // The levels of the flown plane; 0 without such a weapon.
  int GetMaxFirepowerUpgrade() const;
  int GetFirepowerUpgrade() const;
  int GetFirepowerUpgradeEvent() const;
  int GetMaxSidePlaneUpgrade() const;
  int GetSidePlaneUpgradeEvent() const;
  /// The best firepower among the planes that are bought; may be none.
  Ref<PlayerSpecialWeapon> GetMaxAvailableFirepowerWeapon() const;
  /// The same under the rules of the event being played.
  Ref<PlayerSpecialWeapon> GetMaxAvailableFirepowerEventWeapon() const;

  void SetBulletsFirerateRatio(float ratio);
  /// Camera animations call this; the player's bullets keep their speed.
  void SetBulletsSpeedRatio(float ratio) {}
  void ShowBombReloadBar(bool show);

 private:
  static constexpr float kNoRecentTouch = 10;
  static constexpr int kMaxActiveWeapons = 20;

  void PrepareHud();
  void PrepareCamera();
  void HoldCamera();
  void Fly(float real_delta);
  void CountDistance();

  void ResetSteering();
  /// Moves the steering points to the same share of a screen of another size, as when the window is resized.
  void FollowScreenSize();
  void ResetAttitude();
  void UpdateCameraOffsetBlend();
  static bool IsFingerSteering();
  void ChooseControllsType();
  void Steer(float real_delta);
  void SteerByTouch();
  void SteerByTilt(float real_delta);
  void SteerByRelativeTouch();
  void SteerByKeys(float real_delta);
  void MoveTarget(Vec3 direction, float distance);
  static Vec2 FollowMouse(Vec2 position);
  static Vec3 InsideAllowedArea(Vec3 point);
  void FollowTarget(float real_delta);
  void SlideCamera(float real_delta);
  void ApplyCameraSlide();
  void UpdateYaw();
  void PlacePlane();
  void UpdateAttitude(float real_delta);

  void SetFlying(bool flying);
  void SetColliderEnabled(bool enabled);
  void Crash();
  void UpdateWreck(float real_delta);

  void NavigatePauseMenu();
  bool PauseOnRequest();
  bool IsTutorialActionOver(Vec3 start_screen_pos, int start_bombs) const;

  int FindActiveWeapon(const PlayerSpecialWeapon* weapon) const;
  Ref<PlayerSpecialWeapon> GetSidePlaneWeapon() const;
  void UpdateWeaponPicker();
  void DriveWeaponPicker();
  bool UpdateRetouch();
  void UpdateBomb(bool retouched);
  bool MustWeaponCycleWait() const;
  Ref<PlayerSpecialWeaponTailGunner> FindTailGunner(eSpecialWeaponType weapon_type) const;

  Ref<Object> m_transform;
  Ref<Object> m_cam_transform;
  Ref<Camera> m_camera;
  Vec3 m_default_local_pos;
  Ref<Object> m_animated_trans;
  float m_traveled_distance_timer = 0;
  bool m_is_main_menu = false;

  bool m_controls_enabled = true;
  eControllsType m_use_controlls_type = eControllsType::CTRL_TOUCH;
  Vec3 input_dir;
  Vec3 move_speed;
  Vec3 m_cur_screen_pos;        ///< Trails `m_screen_pos`; the plane is drawn here.
  Vec3 m_screen_speed_smooth;   ///< Pixels a second.
  Vec2 m_screen_speed;          ///< Screen heights a second.
  Vec3 m_rel_screen_start_pos;  ///< The anchor of the relative scheme.
  Vec2 m_steering_screen;       ///< The screen's size in pixels when the steering points above were taken.
  Vec2 m_cursor_pos;            ///< Of the weapon picker.
  Vec2 m_prev_mouse_pos;
  float m_last_touch_time = kNoRecentTouch;  ///< Seconds since the steering finger was lifted.
  float m_finger_touch_offset_y = 0;
  float m_screen_speed_smooth_time_orig = 0;
  float m_cam_rel_pos_speed_smooth = 0;
  float m_perspective_correction_euler_angle_y = 0;
  float tilt_around_x = 0;
  float tilt_around_z = 0;
  float m_tilt_speed_smooth_x = 0;
  float m_tilt_speed_smooth_z = 0;
  Vec3 m_local_roll;    ///< x: how far the plane has turned over.
  Vec3 m_local_roll_2;  ///< x and z: the smoothed pitch and bank.

  Ref<Object> m_plane_transform;
  Ref<Object> plane_shadow;
  Ref<Renderer> m_plane_renderer;
  Ref<Material> m_shared_material;
  Ref<Material> m_material_hit;
  bool m_inside_material_change = false;
  bool m_invulnerable = false;
  Ref<ExplosionBase> m_explosion_killed;

  TutorialActionType m_tutorial_action = TutorialActionType::TA_NONE;
  bool m_tutorial_action_done = false;

  std::array<Ref<PlayerSpecialWeapon>, kMaxActiveWeapons> m_active_weapons;
  int m_active_weapons_cnt = 0;
  int m_exclusive_weapon_active_cnt = 0;
  int m_player_invulnerable_weapon_cnt = 0;
  bool m_temporal_shield_active = false;
  RoutineHandle m_weapon_cycle;
};

}  // namespace vantora
