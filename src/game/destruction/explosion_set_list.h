#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/world/component.h"
#include "game/destruction/explosion_set_type.h"

namespace vantora {

class ExplosionSet;
class Light;
class Particles;
class SoundSource;

/// The effects that all targets share: explosion sets, the sound, spark and flash of a hit, and the sound and smoke of
/// a fall. It lives on the persistent weapons object.
class ExplosionSetList : public Component {
 public:
  static void Describe(Type<ExplosionSetList>& type);

  struct FallingPlaneSoundInfo {
    static void Describe(Type<FallingPlaneSoundInfo>& type);

    Ref<SoundSource> audio_source;
    Ref<Object> sender;  ///< The plane that has borrowed it.
  };

  // These are used as they are, so they must be active objects of the scene, not templates.
  Ref<ExplosionSet> explosion_set_plane;
  Ref<ExplosionSet> explosion_set_tank;
  Ref<ExplosionSet> explosion_set_factory;
  Ref<ExplosionSet> explosion_set_freezer;
  std::vector<FallingPlaneSoundInfo> falling_plane_sounds;
  Ref<Object> falling_plane_particle;        ///< A template: the smoke of a wreck.
  Ref<Object> falling_part_particle;         ///< The same for a piece of debris.
  std::vector<Ref<SoundSource>> hit_sounds;  ///< Used in turn, as the lights are.
  Ref<Particles> hit_particle;
  std::vector<Ref<Light>> hit_lights;
  Vec3 light_offset;  ///< y is up, z away from the camera.
  Color hit_light_color;

  /// None while the persistent weapons object is not loaded. The first call sets `s_instance`.
  static Ref<ExplosionSet> GetExplosionSet(eExplosionSetType set_type);
  /// `s_instance`, looked up if need be.
  static Ref<ExplosionSetList> Find();
  static void ClearStaticData();

  void InitExplosionSetList();
  void PlayHitSound();
  void PlayHitParticle(const Object& hit_object);
  void PlayHitLight(const Object& hit_object);
  /// Silent when every source is taken.
  void PlayFallingPlaneSound(Object& sender);
  void StopFallingPlaneSound(const Object& sender);

  void CheckContent(std::vector<std::string>& problems) const override;

  static inline Ref<ExplosionSetList> s_instance;
  /// A dealer writes it just before its damage, and the hit light uses it up. Zero is none.
  static inline Vec3 s_last_hit_point;
  static inline Color s_custom_hit_light_color;
  static inline bool s_use_custom_hit_light_color = false;

 private:
  Routine PlayHitLightCR(Vec3 target_position);

  std::array<Ref<ExplosionSet>, Ordinal(eExplosionSetType::EXPLOSION_SET_COUNT)> m_explosion_set_list;
  std::size_t m_hit_sound_ix = 0;
  std::size_t m_hit_light_ix = 0;
};

}  // namespace vantora
