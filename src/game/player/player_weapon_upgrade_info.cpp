/*
 * Shows, hides and informs the objects of one weapon record, and keeps its price. Damage and
 * bullet ratios go to the record's own object as well as to the listed ones. The price in use is a
 * cached copy of the configured one, so remote prices must be read in before the first call to
 * `GetPrice`.
 */
#include "game/player/player_weapon_upgrade_info.h"

#include "engine/world/type.h"
#include "game/player/object_list.h"
#include "game/progress/game_data_item.h"

namespace vantora {

VANTORA_COMPONENT(PlayerWeaponUpgradeInfo);

void PlayerWeaponUpgradeInfo::Describe(Type<PlayerWeaponUpgradeInfo>& type) {
  type.Field("weapon_gos", &PlayerWeaponUpgradeInfo::weapon_gos)
      .Field("weapon_2_gos", &PlayerWeaponUpgradeInfo::weapon_2_gos)
      .Field("price", &PlayerWeaponUpgradeInfo::price)
      .Field("currency_type", &PlayerWeaponUpgradeInfo::currency_type)
      .Field("locked", &PlayerWeaponUpgradeInfo::locked);
}

void PlayerWeaponUpgradeInfo::InitUpgrade() {
  DeactivateUpgrade();
  // Nothing in this class shows these again.
  SetAllActive(weapon_2_gos, false);
}

void PlayerWeaponUpgradeInfo::ActivateUpgrade() {
  GetObject().SetActive(true);
  SetAllActive(weapon_gos, true);
}

void PlayerWeaponUpgradeInfo::DeactivateUpgrade() {
  GetObject().SetActive(false);
  SetAllActive(weapon_gos, false);
}

void PlayerWeaponUpgradeInfo::SetDamagePerSecond(float damage_per_second) {
  GetObject().Send("OnSetDamagePerSecond", damage_per_second);
  SendToAll(weapon_gos, "OnSetDamagePerSecond", damage_per_second);
}

void PlayerWeaponUpgradeInfo::SetBulletsSpeedRatio(float ratio) {
  GetObject().Broadcast("OnSetBulletsSpeedRatio", ratio);
  BroadcastToAll(weapon_gos, "OnSetBulletsSpeedRatio", ratio);
}

void PlayerWeaponUpgradeInfo::SetBulletsFirerateRatio(float ratio) {
  GetObject().Broadcast("OnSetBulletsFirerateRatio", ratio);
  BroadcastToAll(weapon_gos, "OnSetBulletsFirerateRatio", ratio);
}

int PlayerWeaponUpgradeInfo::GetPrice() {
  // Copies the configured price on first use: -1 becomes 100 for a price of 100. A price set
  // earlier wins, and later changes to `price` have no effect.
  if (m_calculated_price == -1) m_calculated_price = price;
  return m_calculated_price;
}

void PlayerWeaponUpgradeInfo::SetPriceInCoins(int coins) {
  SetPrice(coins);
  currency_type = CurrencyType::CT_COINS;
}

void PlayerWeaponUpgradeInfo::Deserialize(const GameDataItem& game_data_item, int ix) {
  const JsonValue* remote_price = game_data_item.Find("price_" + std::to_string(ix));
  // A missing or non-numeric price leaves both price and currency as they were. For `ix` 2 the
  // keys are "price_2" and "currency_2".
  if (!remote_price || !remote_price->AsNumber()) return;
  price = ToInt(*remote_price->AsNumber());
  // A remote price without a currency is in coins, whatever the record was set to before.
  currency_type = CurrencyType::CT_COINS;
  const JsonValue* currency = game_data_item.Find("currency_" + std::to_string(ix));
  if (currency && currency->AsString()) currency_type = QyrJSON::parseEnum<CurrencyType>(*currency->AsString());
}

}  // namespace vantora
