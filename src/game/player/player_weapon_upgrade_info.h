#pragma once

#include "engine/world/component.h"
#include "game/progress/currency_type.h"

namespace vantora {

struct GameDataItem;

/// One level of a special weapon, or the weapon as a whole: the objects that make it up, and its price. Its own object
/// is shown and hidden with it.
class PlayerWeaponUpgradeInfo : public Component {
 public:
  static void Describe(Type<PlayerWeaponUpgradeInfo>& type);

  std::vector<Ref<Object>> weapon_gos;    ///< Shown with the level, and told its damage and ratios.
  std::vector<Ref<Object>> weapon_2_gos;  ///< Only hidden, at set-up.
  int price = 0;                          ///< Unless the weapon has a price range.
  CurrencyType currency_type = CurrencyType::CT_COINS;
  bool locked = false;          ///< The shop does not sell it.
  int m_calculated_price = -1;  ///< -1 until it is set or asked for.

  void InitUpgrade();
  void ActivateUpgrade();
  void DeactivateUpgrade();
  void SetDamagePerSecond(float damage_per_second);
  void SetBulletsSpeedRatio(float ratio);
  void SetBulletsFirerateRatio(float ratio);

  int GetPrice();
  void SetPrice(int new_price) { m_calculated_price = new_price; }
  void SetPriceInCoins(int coins);
  CurrencyType GetCurrencyType() const { return currency_type; }
  /// Takes the remote price of level `ix`.
  void Deserialize(const GameDataItem& game_data_item, int ix);
};

}  // namespace vantora
