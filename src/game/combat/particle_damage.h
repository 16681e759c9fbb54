#pragma once

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/combat/late_rank.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

// Components that turn the particles of the emitter on their object into projectiles.

class ExplosionBase;
class ExplosionVolumetric;
class Particles;
struct Particle;

/// What the three kinds share.
class ParticleDamage : public Component {
 public:
  static constexpr int kLateRank = kBeamRank;

  static void Describe(Type<ParticleDamage>& type);

  Ref<ExplosionBase> explosion_hit;
  float damage = 0;

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 protected:
  /// None past the end. A hit may emit or clear particles, so ask again after each.
  Particle* ParticleAt(int index) const;

  Ref<Particles> m_particle_system;
};

/// Enemy particles, in world space. However many of them reach the player in a frame, they hit once.
class particle_damage_23 : public ParticleDamage {
 public:
  static void Describe(Type<particle_damage_23>& type);

  bool damage_per_second = false;
  float on_hit_lifetime = -1;  ///< The most life that a particle keeps after a hit; -1 leaves it alone.
  float on_hit_velocity = 0;   ///< The speed that it is slowed to.

  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;
};

/// The player's particle bullets. Each casts a ray along its way, and hits in every frame in which it is fast enough.
class particle_damage_raycast_shuriken : public ParticleDamage {
 public:
  static void Describe(Type<particle_damage_raycast_shuriken>& type);

  LayerMask collides_with;     ///< Required.
  float on_hit_lifetime = -1;  ///< The most life that a particle keeps after a hit; -1 leaves it alone.
  float on_hit_velocity = 0;   ///< Its speed after a hit. Only particles faster than this, by more than 1, can hit.
  Ref<ExplosionVolumetric> explosion_volumetric;  ///< The blast that buildings blame for the tail gun's hits.
  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;
  float hit_radius = 0;  ///< Of a sphere that is tried when the ray misses.
  bool use_hit_light_color = false;
  Color hit_light_color;
  float hit_point_offset = 0;  ///< Moves the effect into the target.
  bool decal_cast = false;     ///< Only with a `hit_radius` of 0.

  /// "OnSetDamagePerSecond" comes here too, so it sets the damage of each hit.
  void SetDamageCalc(float damage_per_hit) { m_damage_calc = damage_per_hit; }

  void OnCreate() override;
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

  static inline Ref<ExplosionVolumetric> s_explosion_volumetric;
  /// Zero until the running pass has hit something.
  static inline Vec3 s_last_raycast_hit_point;

  float m_damage_calc = 0;  ///< What a hit deals; `damage` at first.

 private:
  void TestParticle(Particle& particle);
};

/// Flames, in world space. `damage` is for each second, however many of them touch a target.
class particle_damage_SwFlamethrower_raycast : public ParticleDamage {
 public:
  static void Describe(Type<particle_damage_SwFlamethrower_raycast>& type);

  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;
  LayerMask collides_with;       ///< Required.
  float on_hit_velocity_mp = 0;  ///< Slows a flame in each frame that it touches something...
  float hit_radius = 1;
  float min_cast_speed = 0;  ///< ...while it is faster than this.

  void OnSetDamagePerSecond(float damage_per_second) { damage = damage_per_second; }

  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace vantora
