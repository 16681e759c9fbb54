#pragma once

#include "game/player/player_special_weapon.h"

namespace vantora {

/// The base of the weapons whose level only scales their damage. The common record stands for every level.
class PlayerSpecialWeaponScaled : public PlayerSpecialWeapon {
 public:
  static void Describe(Type<PlayerSpecialWeaponScaled>& type);

  float value_min = 1;                             ///< The damage factor at level 0.
  float value_max = 2;                             ///< At the highest level.
  Ref<PlayerWeaponUpgradeInfo> next_upgrade_info;  ///< Carries the next level's price; not the common record.

  bool IsLockedByEvent() const override { return HasEventUpgrade(); }

 protected:
  float LevelFactor(int level) const;
  /// The common record at the price of `level`; none if there is no such level.
  Ref<PlayerWeaponUpgradeInfo> RecordOf(int level) const;
  /// What the shop offers to one who has `level`.
  Ref<PlayerWeaponUpgradeInfo> RecordAfter(int level);
};

/// A single weapon, made of the objects of its common record.
class PlayerSpecialWeaponRangeValues : public PlayerSpecialWeaponScaled {
 public:
  static void Describe(Type<PlayerSpecialWeaponRangeValues>& type);

  void ActivateWeapon() override;
  void DeactivateWeapon() override;
  void UpdateWeaponByUpgrade() override;
  Ref<PlayerWeaponUpgradeInfo> GetNextUpgradeInfo() override { return RecordAfter(GetUpgradeEventHack()); }
  Ref<PlayerWeaponUpgradeInfo> GetUpgradeInfo() override;
};

}  // namespace vantora
