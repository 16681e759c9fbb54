/*
 * Turns a weapon's level into a damage factor and a price, both taken from where the level lies in
 * its range. One common record serves at whatever level, so activation shows that record and then
 * sends it the scaled damage. A negative level counts as having no weapon, and activation then
 * becomes deactivation.
 */
#include "game/player/player_special_weapon_range_values.h"

#include "engine/world/type.h"
#include "game/player/damage_upgrade_info.h"
#include "game/player/player_weapon_upgrade_info.h"

namespace vantora {

void PlayerSpecialWeaponScaled::Describe(Type<PlayerSpecialWeaponScaled>& type) {
  type.Base<PlayerSpecialWeapon>()
      .Field("value_min", &PlayerSpecialWeaponScaled::value_min)
      .Field("value_max", &PlayerSpecialWeaponScaled::value_max)
      .Field("next_upgrade_info", &PlayerSpecialWeaponScaled::next_upgrade_info);
}

// With the default bounds 1 and 2, a level fraction of 0.5 gives 1.5. A level that does not exist
// gets `value_min`.
float PlayerSpecialWeaponScaled::LevelFactor(int level) const {
  return HasLevel(level) ? Lerp(value_min, value_max, LevelFraction(level, max_upgrade)) : value_min;
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeaponScaled::RecordOf(int level) const {
  return HasLevel(level) ? Priced(m_common_upgrade_info, RangePrice(LevelFraction(level, max_upgrade))) : nullptr;
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeaponScaled::RecordAfter(int level) {
  // With no further level, or no record to carry its price, the caller gets the current record
  // back.
  if (!next_upgrade_info || !HasLevel(level + 1)) return GetUpgradeInfo();
  return Priced(next_upgrade_info, RangePrice(LevelFraction(level + 1, max_upgrade)));
}

VANTORA_COMPONENT(PlayerSpecialWeaponRangeValues);

void PlayerSpecialWeaponRangeValues::Describe(Type<PlayerSpecialWeaponRangeValues>& type) {
  type.Base<PlayerSpecialWeaponScaled>();
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeaponRangeValues::GetUpgradeInfo() {
  // Asking for the record also resets the event's level, so a caller that needs that level must
  // read it first.
  SetUpgradeEventHack(kNoEventUpgrade);
  return RecordOf(GetUpgradeEventHack());
}

void PlayerSpecialWeaponRangeValues::ActivateWeapon() {
  if (GetUpgradeEventHack() < 0) return DeactivateWeapon();
  PlayerSpecialWeapon::ActivateWeapon();
  UpdateWeaponByUpgrade();
}

void PlayerSpecialWeaponRangeValues::DeactivateWeapon() {
  PlayerSpecialWeapon::DeactivateWeapon();
  if (m_common_upgrade_info) m_common_upgrade_info->DeactivateUpgrade();
}

void PlayerSpecialWeaponRangeValues::UpdateWeaponByUpgrade() {
  const int level = GetUpgradeEventHack();
  if (level < 0 && m_common_upgrade_info) m_common_upgrade_info->DeactivateUpgrade();
  // Worked out before `GetUpgradeInfo` resets the event's level, so the damage sent below still
  // follows it.
  const float factor = LevelFactor(level);
  if (factor <= 0 || super_damage_ratio <= 0) return;
  if (const auto record = GetUpgradeInfo()) {
    record->ActivateUpgrade();
    record->SetDamagePerSecond(factor * DamageRate());
  }
}

}  // namespace vantora
