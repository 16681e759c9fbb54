#pragma once

#include "game/player/player_special_weapon.h"

namespace vantora {

class weapons;

/// Drops a salvo from the `weapons` on the object of its level's record. Those objects stay active, with autofire off.
/// It is never registered as active, and events do not change its level.
class PlayerSpecialWeaponBomb : public PlayerSpecialWeapon {
 public:
  static void Describe(Type<PlayerSpecialWeaponBomb>& type);

  std::vector<Ref<Object>> special_weapon_gos;  ///< Hidden at set-up, with all below them.

  void InitWeapon() override;
  void ActivateWeapon() override;
  bool IsActivable() const override { return upgrade >= 0; }
  bool IsLockedByEvent() const override { return false; }
  bool IsWeaponReloading() const override;
  void SetBulletsFirerateRatio(float ratio) override;

 private:
  bool SelectLevelCannon();

  Ref<weapons> m_active_weapon;
};

}  // namespace vantora
