#pragma once

#include "engine/world/component.h"

namespace vantora {

class Animation;
class Particles;
class PlayerSpecialWeapon;

/// A weapon made of particle streams, driven by `PlayerSpecialWeaponParticles`. Its upgrade clip sets the streams'
/// sizes for each level: a stream of size 0 is off, and the others share the damage by their particles' area.
class WeaponParticles : public Component {
 public:
  static void Describe(Type<WeaponParticles>& type);

  std::vector<Ref<Particles>> particles_shuriken;  ///< Each with a `particle_damage_raycast_shuriken`.
  float firerate = 1;                              ///< Particles a second, of each stream.
  float speed = 100;
  float preview_speed = 100;  ///< In the menu.
  Ref<Animation> upgrade_animation;
  float anim_len = 1;  ///< The clip's time for the highest level.
  float damage = 1;    ///< Each second, of all streams together.
  Vec3 local_pos;
  Vec3 preview_pos;

  void InitWeapon();
  void ActivateWeapon();
  void UpdateWeaponByUpgrade(PlayerSpecialWeapon* sender);
  /// What is in the air flies on.
  void StopWeaponParticles();
  void DeactivateWeapon();
  void OnSetDamagePerSecond(float damage_per_second) { damage = damage_per_second; }

 private:
  void PoseForLevel(PlayerSpecialWeapon* sender);
  void TuneStreams();
  void StartStreamsInStep();
};

}  // namespace vantora
