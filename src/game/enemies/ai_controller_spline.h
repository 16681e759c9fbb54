#pragma once

#include "engine/physics/physics.h"
#include "engine/world/component.h"
#include "game/combat/enemy_weapon_type.h"
#include "game/combat/weapon_set.h"
#include "game/destruction/enemy_type.h"
#include "game/destruction/explosion_set_type.h"
#include "game/enemies/dog_fight_type.h"
#include "game/enemies/fall_frequency_type.h"
#include "game/enemies/following_bullets.h"
#include "game/enemies/spawned_on_screen_attach_type.h"

namespace vantora {

class AttackFormation;
class CrashAnimationSet;
class destroyable;
class EnemyInfo;
class ExplosionSet;
class ExplosionVolumetric;
class FallingPart;
class FollowCamera;
class SoundSource;
class SplineControllerEx;
class turret_controller;
class weapons;
struct WeaponAttackParams;

VANTORA_ENUM(eDogMoveType, DOG_MOVE_NORMAL, DOG_MOVE_AVOID, DOG_MOVE_LOOPBACK, DOG_MOVE_FORWARD, DOG_MOVE_LEAVING);

/// The behaviour of a pooled plane, airship or vehicle: its weapons and turrets, what it adds to its path, its dog
/// fights, and its death and crash. It has no frame callback; `EnemyManager` drives it, after its clip was sampled.
class ai_controller_spline : public Component {
 public:
  static void Describe(Type<ai_controller_spline>& type);

  Ref<Object> particle_explosion;  ///< Copied where it dies.
  Ref<SoundSource> sound_explosion;
  Ref<Object> particle_flames;  ///< A template, copied once under `particle_flames_parent` and shown at death.
  Ref<Object> particle_flames_parent;
  Ref<Object> shadow;
  Vec3 shadow_offset;               ///< Any y but 0 keeps the shadow on the ground below it.
  float delayed_destroy_time = 0;   ///< If not 0, the wreck stays this many seconds and ignores the ground.
  Ref<ExplosionSet> explosion_set;  ///< At death and on the ground.
  eExplosionSetType explosion_set_type = eExplosionSetType::EXPLOSION_SET_NONE;  ///< Takes that from the scene's list.
  Ref<Object> falling_particle;  ///< A template: the smoke trail of a falling plane without `falling_parts`.
  bool fall_always = false;
  std::vector<Ref<FallingPart>> falling_parts;
  bool keep_active_on_destroy = false;              ///< The wreck is never removed.
  std::vector<Ref<turret_controller>> turret_list;  ///< Filled in from the active turrets below it.
  std::vector<WeaponListInfo> weapons_list;         ///< On child objects: a spawn switches each weapon's object off.
  std::vector<Ref<Object>> airscrew_list;
  Vec3 airscrew_rot_axis{0, 0, 1};    ///< Turns a second, about each local axis.
  std::vector<Ref<Object>> pin_list;  ///< Where the enemies of child attacks ride.
  Ref<CrashAnimationSet> crash_animation_set;
  LayerMask street_layer_mask;  ///< What a crashing vehicle may touch without blowing up.
  std::vector<Ref<Object>> lights_list;
  std::vector<Ref<Object>> on_destroy_deactivate_list;

  static inline float s_plane_dynamic_attach_lerp_len = 3;
  static inline float s_vehicle_dynamic_attach_lerp_len = 6;

  bool alive = true;
  Ref<weapons> active_weapons;
  int enemy_list_ix = -1;  ///< In the registry of targets; -1 while it is not there.
  Ref<Object> following_turret;
  Ref<EnemyInfo> m_enemy_info;           ///< None for one that stands in the level by itself.
  bool m_force_delayed_destroy = false;  ///< It is removed late after its death, which for a plane means a fall.
  eFallFrequencyType m_fall_frequency_type = eFallFrequencyType::FFT_AUTO;
  float m_formation_time = 0;

  /// On the template, before it is copied.
  void PrefabInit();
  /// On each new copy.
  void InternalInit();
  void LateUpdateInternal();
  /// Leaves the registry of targets and lets go of what follows it. A second call is harmless.
  void RemoveFromEnemyList();
  eEnemyType GetEnemyType() const;

  // How a spawner sets up the attack, after "OnSpawn".
  void StartDogFight(eDogFightType type, float fight_time, float start_delay);
  void SetWeaponParams(const WeaponAttackParams& params, EnemyWeaponType type);
  void SetWeapon2ndParams(const WeaponAttackParams& params, EnemyWeaponType type);
  void SetTurretDelay(float delay);
  void SetAttackData(eFallFrequencyType fall, eSpawnedOnScreenAttachType attach);
  /// Makes a replacement catch up with its place on the path.
  void StartDynamicAttach(float anim_time, Vec3 offset);
  /// Keeps it in its slot of a chain of formations. The spawner runs it.
  Routine HandleFormationLerpCR(Ref<AttackFormation> formation, float anim_speed, int attacker_ix, bool follow_camera);
  void SetDelayedDestroy() { m_force_delayed_destroy = true; }

  void OnSpawn();
  void OnDestroyMy();
  void OnPathDestroy();
  void SetFollowingBullet(Ref<bullet> follower);
  void ClearFollowingBullet(Ref<bullet> follower);
  void SetFollowingTurret(Ref<Object> turret) { following_turret = turret; }
  void ClearFollowingTurret() { following_turret = nullptr; }

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnContact(const Contact& contact) override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  static constexpr int kWeaponSlots = 32;

  bool IsAirplane() const;
  bool MayFire() const;
  bool IsDogFighting() const { return m_dog_fight_type != eDogFightType::DFT_NONE; }
  Ref<SplineControllerEx> Path() const;
  Ref<destroyable> Hull() const;
  Ref<weapons> WeaponOf(EnemyWeaponType type) const;
  template <class Action>
  void ForActiveTurrets(Action action);

  void BuildWeaponSlots();
  void MountWeaponSet();
  void AddToEnemyList();
  void ResetFlight();
  void ResetLooks();
  void ResetArmament();
  void SpinAirscrews(float delta);
  void CatchUpWithPath(float delta);
  void SlideIntoView(float delta);
  void PlaceShadow();

  // ai_controller_spline_dog_fight.cpp
  void ResetDogFight();
  void UseHandlingOf(eDogFightType type);
  void DrawForTailGunner();
  void DogFightUpdate();
  bool WaitsForDogFight(float delta);
  bool AimAtTailGunner(Vec3 gunner);
  void ChooseManoeuvre(Vec3 player);
  void TurnBack();
  void Steer(float delta);
  void FlyAfterGuide(Vec3 player, float delta);
  void TurnGuide(float rate);
  void BankIntoTurn(float limit, bool flat = false);
  void RollGuide(float degrees);
  void EndManoeuvre();
  Routine DogFightAvoidCR();
  Routine DogFightLoopCR();
  Routine DogFightForwardCR();
  Routine DogFightSpeedLerpCR(float from, float to, float length);

  // ai_controller_spline_crash.cpp
  void HideShadowAndLights();
  void PlayDeathEffects();
  void StartSmokeTrail();
  void DropSmokeTrail();
  void DropPartsSmoke();
  void StopAnimation();
  void PlayCrashAnimation();
  RoutineHandle BlowUpAgainst(Object& obstacle);
  Routine DoDestruct();
  Routine HitGroundCR(Ref<Collider> other);
  Routine AirplaneFallNewCR();

  static inline int s_dog_loops_cnt = 0;  ///< Makes fighters take turns at looping and flying on.
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  std::vector<Ref<weapons>> m_weapons_all;  ///< By `EnemyWeaponType`.
  FollowingBullets following_bullets;
  Ref<Object> m_falling_particle_inst;
  Ref<ExplosionVolumetric> m_explosion_volumetric;
  bool m_explosion_async = false;  ///< Its area explosion has begun.
  bool m_playing_killed_animation = false;
  bool m_first_frame_after_spawn = false;
  int m_spawn_cnt = 0;       ///< Tells one flight from the next, for routines that others run.
  Vec3 m_airscrew_rot_axis;  ///< Degrees a second.
  Vec3 m_prev_pos;

  eSpawnedOnScreenAttachType m_spawned_on_screen_attach_type = eSpawnedOnScreenAttachType::SOSAT_AIRPLANE;
  bool m_fov_attach = false;
  float m_fov_attach_lerp_time = 0;
  float m_fov_attach_offset_y = 0;

  bool m_dynamic_attach = false;
  float m_dynamic_attach_lerp_time = 0;
  Vec3 m_dynamic_attach_offset;
  float m_anim_speed = 0;

  float m_formation_lerp_tilt = 0;
  Vec3 m_formation_lerp_dir;

  Ref<Object> m_dogfight_transform;  ///< An empty guide that is steered; the plane follows its rotation with a lag.
  eDogFightType m_dog_fight_type = eDogFightType::DFT_NONE;
  eDogMoveType m_dog_move_type = eDogMoveType::DOG_MOVE_NORMAL;
  float m_dog_fight_time = 0;
  float m_dog_fight_start_delay = 0;
  float m_dog_move_timer = 0;
  Vec3 m_dog_fight_dir;
  Vec3 m_prev_dir;
  float m_dog_tilt_angle = 0;
  float m_dog_speed = 30;
  float m_dog_tilt_angle_max = 60;
  float m_dog_angle_speed = 4;
  float m_angle_to_target = 0;
  int m_dog_destroyed_frames = 0;
  RayHit m_raycast_hit;
  bool m_tailgunner_check_done = false;
};

}  // namespace vantora
