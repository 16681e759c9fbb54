/*
 * Turns an upgrade level into a fraction, which picks both the moment of the clip to pose and the
 * damage sent to the object.
 */
#include "game/player/weapon_animation_upgrade.h"

#include "engine/animation/animation.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(WeaponAnimationUpgrade);

void WeaponAnimationUpgrade::Describe(Type<WeaponAnimationUpgrade>& type) {
  using Self = WeaponAnimationUpgrade;
  type.Field("upgrade_animation", &Self::upgrade_animation)
      .Field("anim_len", &Self::anim_len)
      .Field("damage_min", &Self::damage_min)
      .Field("damage_max", &Self::damage_max)
      .Message("OnUpgradeWeaponByAnimation", &Self::OnUpgradeWeaponByAnimation);
}

void WeaponAnimationUpgrade::OnUpgradeWeaponByAnimation(const DamageUpgradeInfo& du_info) {
  // A negative level or a maximum of 0 counts as fully upgraded.
  const bool has_level = du_info.upgrade >= 0 && du_info.max_upgrade > 0;
  const float fraction = has_level ? LevelFraction(du_info.upgrade, du_info.max_upgrade) : 1;
  if (upgrade_animation && !upgrade_animation->States().empty()) {
    const Ref<ClipState> state = upgrade_animation->States().front();
    // The clip is posed once by hand and must not run on: a fraction of 0.5 with an anim_len of 1
    // shows it at 0.5.
    state->playing = false;
    state->weight = 1;
    state->time = fraction * anim_len;
    upgrade_animation->Sample(*state);
  }
  if (damage_min > 0 && damage_max > 0) {
    // From 10 to 30 at a fraction of 0.5 with a ratio of 2, this sends 40.
    GetObject().Send("OnSetDamagePerSecond", du_info.damage_ratio * Lerp(damage_min, damage_max, fraction));
  }
}

}  // namespace vantora
