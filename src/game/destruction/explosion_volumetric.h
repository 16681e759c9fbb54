#pragma once

#include "engine/world/component.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

class ExplosionBase;

/// Area damage. Everything in range is sent "OnSetExplosion" and then the full damage, the later the further out it is;
/// so this object must stay active for half a second after the blast. On the player's layer it counts as a bomb.
class ExplosionVolumetric : public Component {
 public:
  static void Describe(Type<ExplosionVolumetric>& type);

  float explosion_radius = 1;
  float explosion_damage = 1;
  LayerMask layer_mask;                ///< Empty means buildings and scenery, but not enemies.
  bool on_destroy = false;             ///< Goes off on "OnDestroyMy".
  Ref<ExplosionBase> explosion_house;  ///< What a building plays when this brings it down...
  Ref<ExplosionBase> explosion_part;   ///< ...and on each of its pieces.
  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;

  /// Ends when the last target has had its damage. `direct_hit_obj` may be none.
  Routine DoExplosionVolumetric(Vec3 explosion_center, Ref<Object> direct_hit_obj);
  /// First marks the object that was hit; `hit_dir` points into it.
  Routine DoExplosionVolumetricWithDecal(Vec3 explosion_center, Ref<Object> direct_hit_obj, Vec3 hit_dir);
  /// Damages one object.
  Routine DoExplosionAsync(Ref<Object> game_obj, float expl_delay);
  /// Starts the area damage at this object, on this component.
  void Detonate();
  void OnDestroyMy();
  bool IsCrashingPlane() const;

  void OnCreate() override;

 private:
  void DispatchDamage(Vec3 center, const Object* direct_hit_obj);
};

}  // namespace vantora
