#pragma once

#include "engine/math/color.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

class Material;
class SoundSource;

/// A bubble that keeps all damage off the plane for a few seconds, and blinks before it drops. It must not lie under
/// the plane model's object: hiding that would stop its clock and leave the player immortal.
class PlayerTemporalShield : public Component {
 public:
  static void Describe(Type<PlayerTemporalShield>& type);

  Color color_start;
  Color color_blink;
  Ref<Material> shield_material;  ///< Its "_TintColor" is set; may be none.

  void CheckContent(std::vector<std::string>& problems) const override;
  /// Starts over if it is up already.
  void ActivateTemporalShield(float shield_time, float blink_time);
  void DeactivateTemporalShield();

 private:
  Routine ActivateTemporalShieldTimedCR(float shield_time, float blink_time);
  void Tint(Color color);
};

/// A plain special weapon; what it protects from comes from `player_invulnerable`.
class PlayerSpecialWeaponShield : public PlayerSpecialWeapon {
 public:
  static void Describe(Type<PlayerSpecialWeaponShield>& type);

  Ref<SoundSource> shield_sound;  ///< Without effect, as is the time.
  float blick_time = 1.1f;
};

}  // namespace vantora
