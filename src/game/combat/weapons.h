#pragma once

#include "engine/world/component.h"
#include "game/combat/bullet_type.h"
#include "game/combat/weapon_attack_params.h"

namespace vantora {

class Animation;
class BulletsManager;
class Light;
class Particles;
class SoundSource;
class WeaponsDef;
struct RaycastHitInfo;

/// The gun of enemies, turrets and the player alike: muzzles, a source of bullets, and a timer that fires them, singly
/// or in bursts of fans. It is the player's if its object is on the player's layer when it is created.
///
/// A bullet's damage lives on the shared pool or emitter, so guns of different strength need separate templates.
class weapons : public Component {
 public:
  static void Describe(Type<weapons>& type);

  Ref<BulletsManager> bullet_canon_mng;
  eBulletType bullet_type = eBulletType::BULLET_NONE;  ///< Looked up in the `BulletSet` when neither source is set.
  Ref<Object> bullet_particler_go;      ///< Emits particle bullets; it needs a particle damage component.
  bool fixed_bullet_particler = false;  ///< That emitter is a stream which runs during a burst.
  bool fixed_particler_shadow = false;  ///< The stream's material is told where its shadow falls.
  float bullet_speed = 0;               ///< 0 is the source's own.
  /// In a weapon set, placeholders named as the mounts of `WeaponsDef`: "mid", "back_left"...
  std::vector<Ref<Object>> cannon_list;
  float cannon_firerate = 8;          ///< Shots a second.
  bool cannon_autofire = false;       ///< Starts on "OnSpawn".
  bool canon_use_pitch = false;       ///< Enemy shots start on the flight plane, where the muzzle is seen.
  bool shoot_enemy_height = true;     ///< Enemy shots start on the flight plane, straight above or below the muzzle.
  bool shoot_to_enemy = true;         ///< An enemy aims at the player rather than along the cannon.
  bool one_shot_per_cannon = false;   ///< The cannons take turns.
  float spread_range_angle = 0;       ///< Width of a fan, in degrees.
  float spread_range_offset = 0;      ///< Angle of its first bullet.
  float spread_cnt = 0;               ///< Bullets in a fan; 0 fires no bursts.
  float spread_rot_angle = 0;         ///< How far the fan turns during a burst.
  int spread_rot_axis_XYZ = 1;        ///< 0 fans out in pitch, for shots that keep the cannon's own rotation.
  float spread_rot_time = 0;          ///< Seconds of a burst.
  float spread_firerate = 0;          ///< Fans a second.
  float spread_pos_offset = 0;        ///< Particle bullets start this far out along the fan...
  float spread_pos_angle_weight = 0;  ///< ...and then fly off by this share of their fan angle.
  std::vector<Ref<Object>> shoot_particle_go_list;  ///< Muzzle flashes, one for each cannon.
  bool shoot_particle_external = false;             ///< A flash is moved to its cannon for each shot.
  std::vector<Ref<Light>> light_list;               ///< One for each cannon.
  Ref<SoundSource> shoot_sound;                     ///< A looping one plays as long as the gun shoots.
  std::vector<Ref<SoundSource>> shoot_sound_list;   ///< Played in turn.
  bool sound_only_first_bullet = false;             ///< One sound for a whole burst.
  float sound_randomize_pitch = 0;
  float first_shoot_delay = 1;
  float first_shoot_delay_offset = 0;  ///< Added to any first delay, an attack's too.
  Ref<Animation> play_animation;       ///< Stretched over each burst.
  bool play_anim_backward = false;
  std::vector<Ref<Animation>> animation_list;  ///< Recoil, one for each cannon.
  bool on_enable_autofire = false;
  bool use_forced_enemy_to_follow = false;  ///< The player's missiles home on a `WeaponRaycast`'s target.

  static void EnemyShootingEnabled(bool enabled) { s_enemy_shooting_enabled = enabled; }

  /// Switching on is ignored while the object is inactive.
  virtual void EnableShooting(bool enable);
  void OnEnableShooting() { EnableShooting(true); }
  void OnDisableShooting() { EnableShooting(false); }
  bool IsShootingEnabled() const { return m_shooting_enabled; }
  void SetWeaponAttackParams(const WeaponAttackParams& attack);
  void OnSpawn();
  void OnDestroyMy();

  /// Goes back to the weapon's own first delay.
  void InitWeapon();
  /// Restarts the timer if the gun is shooting.
  void SetShootDelay(float delay);
  /// Staggers wingmen: the first shot comes after this share of the time between shots.
  void SetShootDelayForChain(float ratio) { m_first_shoot_delay = m_cannon_timer * ratio; }
  void SetFirerate(float shots_per_second);
  void ResetCannonTimer() { m_cannon_timer = 0; }
  void OnSetBulletsFirerateRatio(float ratio);

  void OnSetDamagePerSecond(float damage_per_second);
  /// For particle bullets only.
  void OnSetBulletsSpeedRatio(float ratio);
  float GetBulletSpeed() const;
  float GetOrigBulletSpeed() const;
  void SetBulletParticleSystem(Particles* emitter);
  void SetOwnerTransform(Object* owner) { m_owner_transform = owner; }
  /// Exchanges placeholder cannons for the model's mounts of the same name.
  void OnInitPrefabCannons(const WeaponsDef* mounts);
  void OnSetRaycastTarget(const RaycastHitInfo& target);
  void OnResetRaycastTarget() { m_forced_enemy_to_follow = nullptr; }

  /// Drops a bomb from every cannon and reloads; does nothing during a reload. The caller runs it.
  Routine OnBombFireCR(Quat rotation);
  bool IsBombReloading() const { return m_bomb_reloading_timer != 0; }
  float GetBombReloadTimer() const { return m_bomb_reloading_timer; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void CheckContent(std::vector<std::string>& problems) const override;

  static inline bool s_enemy_shooting_enabled = true;

  float m_cannon_timer = 0;  ///< Seconds between shots; 0 fires only once.

 protected:
  virtual void SpreadCannonFire();
  /// Before each bullet of a fan.
  virtual void UpdateSpreadAnimatedBulletSpeed(int spread_ix) {}

  float m_spread_rot_time = 0;  ///< What is left of the running burst.

 private:
  enum class Fan { kNo, kYes };

  bool FiresBursts() const { return spread_cnt != 0 && spread_rot_time > 0; }
  Ref<Object> Cannon(std::size_t index) const;
  void ShareBulletSource();
  void PrepareMuzzles();
  void SwitchLightsOff();
  void StartCadence();
  void StopShooting();
  Routine StopShootingCR(float delay);
  void MountBullets();
  void TakeAim(const WeaponAttackParams& attack);

  // weapons_fire.cpp
  void OnCannonFire();
  void PlayShootSound();
  void CannonFire(Fan fan);
  void ShowShot(std::size_t index);
  Routine FlashLightCR(std::size_t index);
  void CreateBullet(Object& cannon);
  void CreatePlayerBullet(Object& cannon);
  Vec3 EnemyShotOrigin(const Object& cannon) const;
  float EnemyShotYaw(const Object& cannon, Vec3 origin) const;
  void EmitEnemyParticle(Vec3 origin, float yaw);
  void EmitParticleBullet(Vec3 position, Quat rotation);
  Routine SpreadCannonFireCR();
  void PlayBurstAnimation();
  void FireNextFan();
  void PlaceStream();

  bool m_player_weapon = false;
  bool m_shooting_enabled = false;
  float m_first_shoot_delay = 1;
  float m_bomb_reloading_timer = 0;
  float m_orig_bullet_speed = 0;
  std::size_t m_cannon_ix = 0;
  std::size_t m_shoot_sound_ix = 0;
  ShootDirectionType m_shoot_dir_type = ShootDirectionType::CANNON;
  float m_attack_rot = 0;
  float m_attack_rot_spread = 0;
  float m_angle_offset = 0;  ///< The fan's angle. It stays after a burst, and turns single shots too.
  float m_spread_angle_part = 0;
  float m_spread_cannon_timer = 1;
  Ref<Object> m_owner_transform;
  Ref<Object> m_forced_enemy_to_follow;
  Ref<Particles> m_bullet_particle_system;
  std::vector<Ref<Particles>> m_shoot_particle_system_list;
  std::vector<float> m_light_intensity_list;
};

}  // namespace vantora
