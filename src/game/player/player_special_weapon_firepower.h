#pragma once

#include "game/player/player_special_weapon.h"

namespace vantora {

class MissionPartData;

/// Holds the level of a plane's guns, which its main and button weapons take for their own. Coins collected in flight
/// count towards a pick-up that raises it for free. It needs the slot WST_FIREPOWER and a common record.
class PlayerSpecialWeaponFirepower : public PlayerSpecialWeapon {
 public:
  static void Describe(Type<PlayerSpecialWeaponFirepower>& type);

  Ref<PlayerWeaponUpgradeInfo> next_upgrade_info;  ///< Carries the next level's price; not the common record.
  int m_collected_coins_since_bonus_upgrade = 0;

  void CheckContent(std::vector<std::string>& problems) const override;
  void SaveState() override;
  void LoadState() override;
  void ActivateWeapon() override;
  void DeactivateWeapon() override;
  void UpgradeWeaponWithBonus(eBonusType picked) override;
  void AddCollectedCoinsSinceBonusUpgrade(int coins) override;
  bool CanSpawnFirepowerBonus(float dist_to_end, float firepower_spawn_dist) override;
  void UpdateWeaponByUpgrade() override;
  Ref<PlayerWeaponUpgradeInfo> GetNextUpgradeInfo() override;
  Ref<PlayerWeaponUpgradeInfo> GetUpgradeInfo() override;
  bool IsLockedByEvent() const override { return HasEventUpgrade(); }
  int GetSuitableUpgrade() const override;
  bool IsFirepower() const override { return true; }

  /// The lowest level whose attack power matches the health of that part's enemies; 0 for none.
  int GetSuitableUpgradeForMission(const MissionPartData* mpd) const;

 private:
  int LevelPrice(int level) const;
  int EventLevel() const;
  bool CanEarnLevel() const;
  void AdoptMainCannonLevel();
};

}  // namespace vantora
