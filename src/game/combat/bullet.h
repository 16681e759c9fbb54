#pragma once

#include <optional>

#include "engine/world/component.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

class destroyable;
class ExplosionBase;
class ExplosionVolumetric;
class LightingBoltSimple;
class Particles;
class Renderer;
class SoundSource;
class TrailRenderer;

/// A pooled projectile: shell, rocket, homing missile or bomb. Its pool advances it; it has no frame callback.
///
/// Two things say whose it is. A `layer_mask` that holds the player's layer aims it at the player and at nothing else.
/// Its own object being on the player's layer makes it home on enemies, fall as a bomb, and count in the statistics.
class bullet : public Component {
 public:
  static void Describe(Type<bullet>& type);

  float speed = 6;    ///< When the weapon gives none. The bullet lives as long as 200 units take at this speed.
  float damage = 1;   ///< The player's weapons overwrite it.
  float gravity = 0;  ///< Times the world's. Any but 0 makes a bomb of a player's bullet.
  Ref<Object> particle_smoke;  ///< A child, or a template to copy. The bullet keeps its slot until this has faded.
  float particle_smoke_offset_z = 0;
  Ref<Object> particle_explosion;  ///< Copied at each burst; the copy must remove itself.
  Ref<Object> particle_explosion_2;
  Ref<SoundSource> sound_explosion;
  float hit_radius = 0;       ///< 0 tests with a ray alone.
  float explosion_timer = 0;  ///< Seconds until it bursts by itself; 0 is never.
  /// Of splash damage to the player. Any but 0 also sets off an `ExplosionVolumetric` on this object.
  float explosion_radius = 0;
  bool explode_player_height = false;  ///< Bursts on rising above the flight plane.
  float follow_player = 0;             ///< How sharply it homes; 0 is not at all.
  float follow_delay = 0;
  float follow_stop_delay = 0;  ///< Seconds of homing; 0 is to the end.
  bool follow_next = false;     ///< Takes a new target when its own leaves play.
  bool stop_on_hit = true;      ///< Otherwise it pierces.
  LayerMask layer_mask = kAllLayers;
  Ref<ExplosionBase> explosion_ground;  ///< At every hit and burst, except on water.
  Ref<ExplosionBase> explosion_water;
  Ref<Renderer> renderer_obj;         ///< Hidden while the smoke fades.
  bool follow_player_height = false;  ///< Flies level and eases to the flight plane.
  bool billboard = false;
  Vec3 rot_axis = kForward;  ///< Turns a second of `rot_transform` about each axis.
  Ref<Object> rot_transform;
  bool parent_cannon = false;  ///< Hangs on its cannon, and flies only once something has detached it.
  Ref<LightingBoltSimple> lighting_bolt;
  Ref<destroyable> destroyable_obj;   ///< The part that can be shot down.
  float deactivate_delay = 0;         ///< Seconds that it lingers, unseen, after its end.
  Ref<Object> on_explosion_activate;  ///< Shown when it bursts without hitting anything.
  Ref<Object> on_destroy_activate;    ///< Shown when it is shot down.
  Ref<Object> on_hit_activate;
  bool locked_rotation = false;
  float direction_noise = 0;  ///< Wobble while homing.
  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;

  /// `bullet_ix` is its slot among the bullets in flight, or -1 if the caller advances it. A speed of 0 is its own.
  virtual void EmitBullet(Object* sender_trans, Vec3 pos, Quat rot, int bullet_ix, float emit_speed = 0,
                          Object* forced_enemy_to_follow = nullptr, bool using_forced_enemy_to_follow = false);
  /// One frame of flight.
  virtual void UpdateInternal();
  virtual void SetEnemyToFollow(Object* target) { m_enemy_to_follow = target; }
  virtual void AssignEnemyToFollow();
  /// Shot down.
  void OnDestroyMy();
  /// Ends the flight, and frees the slot once the smoke has faded.
  Routine DeactivateBullet();
  /// Without effects, and without touching the list of bullets in flight.
  void DeactivateOnLevelExit();

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;
  /// Seconds from its launch to its end, by its own settings: the speed that a weapon fires it at does not count.
  virtual float FlightSeconds() const;
  /// Seconds from its launch until it frees its place among the bullets in flight, fading included.
  float SlotSeconds() const;

  Ref<Object> m_enemy_to_follow;
  int m_bullet_ix = -1;
  Ref<Object> m_pool;  ///< Where a mounted bullet goes back to.

 protected:
  virtual void AfterEmit();
  virtual void BeforeDeactivateBullet() {}
  /// Fading out, or hanging on its cannon.
  bool IsHalted() const;

  Ref<Object> m_animated_transform;  ///< Where hits are tested and effects play; none is its own object.
  float m_speed = 0;
  float m_max_lifetime = 1;

 private:
  struct Trail {
    Ref<TrailRenderer> renderer;
    float orig_time;
  };

  Vec3 HitPosition() const { return m_animated_transform ? m_animated_transform->Position() : GetObject().Position(); }
  bool IsPlayerSide() const;
  bool IsAimedAtPlayer() const;
  bool IsBomb() const { return gravity != 0 && IsPlayerSide(); }
  void PrepareSmoke();
  void AimBomb();
  float MeasureBombRange(Vec3 origin, Vec3 direction);
  Routine FollowCR();
  Routine DirectionNoiseCR();
  void ReleaseTarget();

  void Steer();
  void Fall();
  void Move();
  // These three answer whether the frame's step ends with them.
  bool FlyAtPlayer();
  bool FlyAtColliders();
  bool BurstIfDue();
  void Spin();
  void Age();

  /// `receiver` is none for a burst in the air. `blast_center` is for the area damage.
  void Hit(Object* receiver, Vec3 blast_center);
  Routine HitCR(Ref<Object> receiver, Vec3 blast_center);
  void PlayHitEffects(Object* receiver);
  void DamageDirectly(Object& receiver);
  void SplashPlayer();
  Routine ShotDownCR();
  void FadeOut();
  void DeactivateNow();
  void PutAway();

  Vec3 m_bullet_dir;
  Vec3 m_bullet_dir_xz;
  Vec3 m_bomb_target_dir;
  Vec3 m_dir_noise_vector;
  float m_explosion_timer = 0;
  float m_lifetime = 0;
  bool m_delayed_deactivation = false;
  LayerMask m_layer_mask;  ///< Of this flight: a bomb may leave out the water.
  Ref<Object> m_last_hit_trans;
  Ref<ExplosionVolumetric> m_explosion_volumetric;
  Ref<Particles> m_particle_smoke_system;
  std::vector<Trail> m_trails_renderers;
};

}  // namespace vantora
