#pragma once

#include "engine/world/component.h"
#include "game/combat/enemy_weapon_type.h"
#include "game/combat/weapon_attack_params.h"
#include "game/destruction/bonus_type.h"
#include "game/enemies/anim_end_state.h"
#include "game/enemies/appear_effect.h"
#include "game/enemies/dog_fight_type.h"
#include "game/enemies/fall_frequency_type.h"
#include "game/enemies/spawned_on_screen_attach_type.h"

namespace vantora {

class ai_controller_spline;
class AttackFormation;
class Clip;
class EnemyInfo;
class FollowCamera;
class SplineControllerEx;
class Trigger;

/// One wave. When the camera reaches it (layer 19, active at load) it launches pooled enemies from a marker, which must
/// lie well ahead, and keeps count of them. A `FollowCamera` on the same object makes them ride along with the camera.
/// It runs once, unless the survival scheduler refills it. Times are in seconds.
class attack_spline : public Component {
 public:
  static void Describe(Type<attack_spline>& type);

  Ref<Clip> anim_clip;  ///< The path, relative to the marker. It must key position and rotation. None for a dog fight.
  /// Of an enemy template, in the scene or in content/templates; or of a train or the like that stands in the scene.
  Ref<SplineControllerEx> attacker;
  std::vector<Ref<SplineControllerEx>> attackers_list;  ///< Templates in the scene that take turns with `attacker`.
  int attacker_count = 1;
  float spawn_delay = 1;
  float health = 0;  ///< Multiplies the attackers' health; 0 keeps it.

  EnemyWeaponType weapon_type = EnemyWeaponType::EWT_DEFAULT;
  int shoots_cnt = 1;        ///< How many of the attackers fire: the first ones.
  int easy_shoots_cnt = -1;  ///< Replaces that where the difficulty thins out enemy fire; -1 never does.
  float shoot_firerate = 0;
  float shoot_time = 0;
  float shoot_delay = 0;
  float shoot_delay_add = 0;  ///< For each further attacker.
  ShootDirectionType shoot_direction = ShootDirectionType::WEAPON_DEFINED;
  float shoot_rotation = 0;
  float shoot_rotation_spread = 0;

  EnemyWeaponType weapon2_type = EnemyWeaponType::EWT_DEFAULT;  ///< The default means no second weapon.
  bool alternate_weapons = false;                               ///< Attackers get one weapon each, in turn.
  float shoot2_firerate = 0;
  float shoot2_time = 0;
  float shoot2_delay = 0;
  float shoot2_delay_add = 0;
  ShootDirectionType shoot2_direction = ShootDirectionType::WEAPON_DEFINED;
  float shoot2_rotation = 0;
  float shoot2_rotation_spread = 0;
  float turret_delay = 0;  ///< Until the attackers' turrets wake; 0 keeps their own delay.

  float anim_speed = 1;
  float anim_start_time = 0;   ///< On the clip.
  float anim_stop_time = 0;    ///< On the clip; 0 is its end.
  float anim_start_delay = 0;  ///< Holds the first pose this long. A pinned attacker leaves its carrier then.
  float anim_pause_time = 0;   ///< On the clip; all attackers pause at the moment when the first gets there.
  float anim_pause_time_rand = 0;
  float anim_pause_sustain = 0;
  float anim_pause_blend_time = 1;
  float anim_pause_speed = 0;

  float survival_attack_delay = 0;       ///< From being chosen by the scheduler to the launch.
  float survival_next_attack_delay = 0;  ///< Extra time before the scheduler's next attack.

  Vec3 pos_shift;        ///< From one attacker to the next, along the marker's axes.
  Vec3 rot_shift;        ///< The same, in Euler degrees.
  Vec3 wide_pos_offset;  ///< Added in landscape.
  eSpawnedOnScreenAttachType spawned_on_screen_attach = eSpawnedOnScreenAttachType::SOSAT_AIRPLANE;
  float fov_z_offset_factor_new = 0;  ///< How much of a tall screen's extra reach pushes planes further out.
  eFallFrequencyType fall_frequency = eFallFrequencyType::FFT_AUTO;
  bool use_animation_scene_root = false;  ///< Places attackers relative to the level's content root.
  Ref<Object> spline_pos_trans;           ///< The marker, which gets switched off. Without it, the first child.
  bool rotate_to_player = false;
  bool destroyable_path = false;         ///< "OnPathDestroy" wrecks the attackers.
  float destroyable_time = 1;            ///< But not this soon after their spawn.
  float health_time = 0;                 ///< Replaces `health` by this times the player's rate of fire.
  bool dynamic_attach = false;           ///< One attacker at a time; a destroyed one is replaced while the path lasts.
  Vec3 dynamic_attach_offset{0, 50, 0};  ///< Where a replacement plane comes in from.
  eAnimEndState anim_end_state = eAnimEndState::AES_DEFAULT;
  eAppearEffect enter_effect = eAppearEffect::AE_NONE;
  std::vector<Ref<attack_spline>> childs_attacks;  ///< Launched with each attacker, which carries them.
  int pin_index = -1;                              ///< For such a child: its place in the carrier's `pin_list`.
  eBonusType bonus_type = eBonusType::BONUS_COIN;  ///< Dropped once every attacker has been destroyed.
  eDogFightType dog_fight_type = eDogFightType::DFT_NONE;
  float dog_fight_time = 0;  ///< The last 5 seconds of it are spent leaving.

  bool arcade = true;
  bool survival = true;
  bool easy_difficulty = true;
  bool medium_difficulty = true;
  bool hard_difficulty = true;
  Ref<AttackFormation> m_attack_formation;

  /// Set while the camera skips to the start of a mission part. Spawners then wait a frame, for everything to start.
  static inline bool s_level_part_spawning_hack = false;

  void OnTriggerEnterMy();
  /// Launches the attackers that are left. The caller runs it.
  Routine SpawnAll();
  /// Launches one.
  void Respawn();
  /// An attacker's `destroyable` reports its death. `behaviour` may be none.
  void SpawnedDestroyed(Object* sender, ai_controller_spline* behaviour);
  void SetOnSpawnedDestroyedTrigger(Trigger* trigger);

  /// Readies it for another run.
  void SurvivalInit();
  void SetAttackerCount(float count) { m_attacker_cnt = ToInt(count); }
  /// How long the attackers that are left will take.
  float GetTotalAttackTime() const;

  void OnPathDestroy();
  void OnStopAttack();
  // The player's plane rides on an attacker.
  void OnAnimatePlayer() { AnimatePlayer(false); }
  void OnAnimatePlayerKeepWeapons() { AnimatePlayer(true); }
  void OnStopAnimatePlayer();
  void OnStopAnimatePlayerKeepWeapons();

  void OnCreate() override;
  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  int ShootersAtThisDifficulty() const;
  void ResolveMarker();
  bool TakeFormationSlot(int slot);
  bool PassesFilters() const;
  bool LaunchesAircraft() const;
  bool UsesSlots() const { return !m_spawned_attacker_list.empty(); }
  float StopTime() const;
  void CheckPath(std::vector<std::string>& problems) const;
  void AnimatePlayer(bool keep_weapons);
  void ReleaseSlot(const Object* sender, const ai_controller_spline* behaviour);
  void CountKill(const ai_controller_spline* behaviour) const;
  void SpawnReplacement();
  void RewardWipeOut(Vec3 position) const;

  // The steps of `Respawn`, in attack_spline_launch.cpp.
  int ChooseSlot(int started);
  Ref<EnemyInfo> TakeEnemy();
  void PrepareDestroyable(EnemyInfo& enemy);
  void PrepareBehaviour(ai_controller_spline& behaviour, int started);
  void HandOutWeapons(ai_controller_spline& behaviour, int started);
  Ref<Object> CarrierPin() const;
  void PlaceAtMarker(EnemyInfo& enemy, Vec3 extra_offset);
  Vec3 ViewReachOffset() const;
  void LaunchOnPath(EnemyInfo& enemy, int slot, bool pinned);
  void LaunchWithoutPath(EnemyInfo& enemy);
  float StartingClipTime() const;
  void AwaitPathEnd(SplineControllerEx& controller, float start_time, int slot, bool pinned);
  void OccupySlot(SplineControllerEx& controller, int slot);
  void JoinFormation(ai_controller_spline& behaviour, int slot);

  static inline WeaponAttackParams s_weapon_attack_params;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  Ref<EnemyInfo> m_enemy_info;         ///< The template in use.
  Ref<EnemyInfo> m_parent_enemy_info;  ///< The carrier of a child attack.
  Ref<FollowCamera> m_follow_camera;
  Ref<Trigger> m_on_spawned_detroyed_trigger;
  /// Only with a destroyable path, a formation or a follow camera. An attacker that escapes keeps its slot.
  std::vector<Ref<SplineControllerEx>> m_spawned_attacker_list;
  int m_attacker_cnt = 1;  ///< Still to be launched.
  int m_alive_cnt = 0;     ///< Not yet destroyed, launched or not.
  int m_shoots_cnt = 1;
  int m_switch_weapon_ix = 0;
  int m_attacker_ix = 0;
  int m_formation_spawned_ix = 0;
  Vec3 m_anim_pos_offset;
  Vec3 m_pos_shift_tr;
  Vec3 m_rot_offset;
  float m_dynamic_attach_anim_time = 0;
  float m_destroyed_anim_time = 0;
  float m_destroyed_formation_time = 0;
  bool m_path_destroyed = false;
};

}  // namespace vantora
