#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/world/copy_pool.h"
#include "game/destruction/explosion_base.h"

namespace vantora {

class Light;
class Particles;
class SoundSource;

/// A blast: up to four particle effects one after another, a flash, two sounds, and a gust that bends the trees.
///
/// The particle objects are copied for each blast (`particle_instanced`; the copies must remove themselves), or moved
/// to it and made to emit their rate or first burst at once (`particle_set_pos`; cheap, and best for world-space
/// emitters that do not play by themselves), or with neither switch played where they are.
class explosion : public ExplosionBase {
 public:
  static void Describe(Type<explosion>& type);

  // Each delay counts from the entry before.
  Ref<Object> particle_1;
  float particle_delay_1 = 0;
  float particle_offset_y_1 = 0;
  Ref<Object> particle_2;
  float particle_delay_2 = 0;
  float particle_offset_y_2 = 0;
  Ref<Object> particle_3;
  float particle_delay_3 = 0;
  float particle_offset_y_3 = 0;
  Ref<Object> particle_4;
  float particle_delay_4 = 0;
  float particle_offset_y_4 = 0;
  bool particle_instanced = true;  ///< Holds over `particle_set_pos`.
  bool particle_set_pos = false;
  bool particle_set_rot = false;  ///< A blast that comes with a rotation moves and turns this whole object.
  Ref<SoundSource> sound_1;       ///< Its object must be active.
  float sound_delay_1 = 0;
  float randomize_pitch_1 = 0;
  Ref<SoundSource> sound_2;
  float sound_delay_2 = 0;
  float randomize_pitch_2 = 0;
  float delay_between_sounds = 0;              ///< Blasts that come sooner than this are silent.
  std::vector<Ref<Object>> disable_particles;  ///< Switched off at creation.
  float wind_zone_radius = 0;
  float wind_zone_intensity = 0;
  float wind_zone_attack_time = 1;
  float wind_zone_decay_time = 2;
  bool wind_zone_use_explosion_curve = false;  ///< The gust follows the wind's own curve instead of rising and falling.
  Ref<Light> explosion_light;  ///< On an object of its own, with an `Animation` whose default clip is the flash.
  float explosion_light_offset_y = 0;
  int explosion_light_pool_cnt = 10;
  bool freeze_light = false;         ///< The offset is towards the camera instead of up.
  bool use_hit_light_color = false;  ///< Tints the hit lights that follow.
  Color hit_light_color;

  void OnExplosion(Vec3 position) override { Play(position, nullptr); }
  void OnExplosion(Vec3 position, Quat rotation) override;
  void OnExplosion(Object& attach_to) override { Play(attach_to.Position(), &attach_to); }
  void OnExplosionSelf() override { Play(GetObject().Position(), nullptr); }
  void DeactivateLightsAll() override;
  void StopAllCoroutinesMy() override;
  bool IsInstanced() const override { return particle_instanced; }

  void OnCreate() override;
  void OnDisable() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  struct ParticleExplosionInfo {
    Ref<Object> particle_go;
    float particle_delay = 0;
    float particle_offset_y = 0;
    Ref<Particles> particle_shuriken;
  };

  void PrepareParticles();
  void PrepareLights();
  void Play(Vec3 position, Object* attach_to);
  Routine ExplosionParticle(Vec3 position, Ref<Object> attach_to);
  void PlayEntry(const ParticleExplosionInfo& entry, Vec3 position, Object* attach_to);
  void Flash(Vec3 position);
  Routine DeactivateLightCR(Ref<Object> light, float delay);
  Routine SelfDeactivateCR();
  Routine ExplosionSound();
  Routine ExplosionWindZone(Vec3 position);

  static inline int s_wind_zone_id = 0;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  std::array<ParticleExplosionInfo, 4> m_particle_info_list;
  /// Each entry's copies of earlier blasts, made into the copies of later ones: blasts come in flight.
  std::array<CopyPool, 4> m_copy_pools;
  float m_max_energy = 0;       ///< How long moved particle objects stay on after a blast.
  float m_deactivate_time = 0;  ///< What is left of that; 0 while no countdown runs.
  std::vector<Ref<Object>> m_explosion_light_instances;
  std::size_t m_explosion_light_ix = 0;
  float m_last_sound_play_time = 0;
};

}  // namespace vantora
