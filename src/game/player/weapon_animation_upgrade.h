#pragma once

#include "engine/world/component.h"
#include "game/player/damage_upgrade_info.h"

namespace vantora {

class Animation;

/// Shows a wingman weapon's level by posing a clip, and scales its damage with the level.
class WeaponAnimationUpgrade : public Component {
 public:
  static void Describe(Type<WeaponAnimationUpgrade>& type);

  Ref<Animation> upgrade_animation;  ///< Its first clip runs through the levels.
  float anim_len = 1;                ///< The clip's time at the highest level.
  float damage_min = 0;              ///< With either at 0 the damage is left alone.
  float damage_max = 0;

  void OnUpgradeWeaponByAnimation(const DamageUpgradeInfo& du_info);
};

}  // namespace vantora
