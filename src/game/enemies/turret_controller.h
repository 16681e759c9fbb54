#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"

namespace vantora {

class Animation;
class bullet;
class destroyable;
class weapons;
struct WeaponAttackParams;

/// Turns a gun towards its target, and lets the `weapons` on its own object fire while it is in range. It stands in the
/// level or is carried by an enemy, which then drives it. Times are in seconds.
class turret_controller : public Component {
 public:
  static void Describe(Type<turret_controller>& type);

  float smooth = 2;                ///< How briskly it turns.
  bool use_new_smooth = true;      ///< Damped turning with a top speed.
  float new_smooth_time = 0;       ///< 0 derives it from `smooth`.
  float new_smooth_max_speed = 0;  ///< Degrees a second; 0 derives it from `smooth`.
  float distance_shoot = 300;      ///< It wakes when it is this far ahead of the camera.
  float activation_delay = 0;
  Ref<Object> particle_explosion;  ///< Copied above the mount when it is destroyed.
  Ref<Object> turret_mesh;         ///< The mount; without it nothing happens.
  bool locked_rot_x = true;        ///< The mount only yaws and the barrel pitches.
  float limit_angle_x = 0;         ///< Degrees either way; 0 means no limit.
  float limit_angle_y = 0;
  bool turn_to_enemy = true;
  bool use_pitch = true;             ///< Aims from where it is seen on the flight plane, not from where it stands.
  float camera_speed_ratio_new = 1;  ///< How much it leads for the camera's motion.
  Ref<Object> cannon_trans;          ///< The barrel.
  Ref<bullet> rocket_bullet;         ///< A child that it launches once, on coming into range.
  eActiveEnemyType target_enemy_type = eActiveEnemyType::AET_PLAYER;
  Ref<Object> forced_target;  ///< Only counts if `target_enemy_type` is not the player.

  /// A clip that plays once and raises it. With one it rises, shoots, sinks and hides, and is only hit while it is up.
  Ref<Animation> animation_show;
  float anim_speed = 1;
  float anim_shooting_time = 3;
  float anim_hidden_time = 1;
  Ref<Object> camera_collider_obj;  ///< The hit proxy of such a turret.
  Ref<destroyable> destroyable_obj;

  void InternalInit();
  void UpdateInternal();
  void SetShootDelay(float delay);
  void SetActivationDelay(float delay) { m_activation_delay = delay; }
  void SetBlendTime(float seconds);

  /// Its carrier was spawned, and drives it from now on.
  void OnSpawn();
  void OnSpawnWeaponTurret(const WeaponAttackParams& params);
  void ResetEnemyPlane() { m_enemy_plane_trans = nullptr; }
  void OnPathDestroy() { StandDown(); }
  void OnDestroyMy();
  void OnActivateRecursiveInternal() { m_is_active = true; }
  void OnDeactivateRecursiveInternal() { StandDown(); }
  void OnTurnToEnemyEnable() { turn_to_enemy = true; }
  void OnTurnToEnemyDisable() { turn_to_enemy = false; }
  void TurretEnable() { SetEnabled(true); }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnLateFrame() override { UpdateInternal(); }
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  Routine PlayAnimationsCR();
  void PlayShowAnimation(bool backwards);
  void SetExposed(bool exposed);
  void StandDown();
  void BlendBarrelBack(float delta);
  void SearchTarget(float delta);
  void Aim(Vec3 target, float delta);
  void TurnFreely(Vec3 direction, float delta);
  void Yaw(Vec3 direction, float delta);
  void PitchBarrel(Vec3 target, float delta);
  void ApplyLimits();
  void UpdateRocket(float range_z);
  bool MayShoot() const;

  Ref<weapons> active_weapons;
  Ref<Object> m_enemy_plane_trans;  ///< The target.
  bool m_is_active = true;
  bool m_rocket_bullet_fired = false;
  bool m_play_animations = false;  ///< The pop-up cycle is still to be started.
  bool m_control_weapons = true;
  float m_activation_delay = 0;
  float m_blend_timer = 0;
  float m_blend_inv_time = 1;
  Quat m_blend_start_rot;
  float m_bullet_speed_inv = 1.f / 150;
  float m_cur_rotation_speed_x = 0;
  float m_cur_rotation_speed_y = 0;
  float m_check_enemy_timer = 0;
};

}  // namespace vantora
