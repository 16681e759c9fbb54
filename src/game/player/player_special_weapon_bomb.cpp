/*
 * Firing finds the `weapons` beside the current level's record, keeps it in `m_active_weapon` and
 * runs its salvo as a routine, and the reload query then asks that same gun.
 */
#include "game/player/player_special_weapon_bomb.h"

#include "engine/world/type.h"
#include "game/combat/weapons.h"
#include "game/player/player_weapon_upgrade_info.h"

namespace vantora {

VANTORA_COMPONENT(PlayerSpecialWeaponBomb);

void PlayerSpecialWeaponBomb::Describe(Type<PlayerSpecialWeaponBomb>& type) {
  type.Base<PlayerSpecialWeapon>().Field("special_weapon_gos", &PlayerSpecialWeaponBomb::special_weapon_gos);
}

void PlayerSpecialWeaponBomb::InitWeapon() {
  PlayerSpecialWeapon::InitWeapon();
  for (const Ref<Object>& object : special_weapon_gos) {
    if (object) object->SetActiveRecursively(false);
  }
}

// A level without a record leaves the gun found earlier in place, yet the result is false, so
// nothing is fired.
bool PlayerSpecialWeaponBomb::SelectLevelCannon() {
  const Ref<PlayerWeaponUpgradeInfo> record = LevelRecord(upgrade);
  if (record) m_active_weapon = record->Get<weapons>();
  return record && m_active_weapon;
}

void PlayerSpecialWeaponBomb::ActivateWeapon() {
  if (SelectLevelCannon()) StartRoutine(m_active_weapon->OnBombFireCR(kNoRotation));
}

bool PlayerSpecialWeaponBomb::IsWeaponReloading() const {
  return m_active_weapon && m_active_weapon->IsBombReloading();
}

// The reload is so much longer than a gun's that any change is made ten times as strong.
void PlayerSpecialWeaponBomb::SetBulletsFirerateRatio(float ratio) {
  SelectLevelCannon();
  // A ratio of 1.5 is passed on as 15, but 1.005 counts as no change and becomes 1. Without that
  // test, going back to the normal rate would set ten times it.
  if (m_active_weapon) m_active_weapon->OnSetBulletsFirerateRatio(std::abs(ratio - 1) < 0.01f ? 1 : ratio * 10);
}

}  // namespace vantora
