#pragma once

#include "game/player/damage_upgrade_info.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

class Particles;
class WeaponParticles;

/// The base of the weapons that switch a set of objects on and off together, for their attack time if they have one.
class PlayerSpecialWeaponTimed : public PlayerSpecialWeapon {
 public:
  static void Describe(Type<PlayerSpecialWeaponTimed>& type);

  std::vector<Ref<Object>> special_weapon_gos;  ///< Shown while it fires.

 protected:
  /// Does nothing for an untimed weapon or a wingman's.
  void StartAttackTimer();
  /// Leaves the registry and stops firing.
  virtual void EndAttack() = 0;
  /// Hides what `EndAttack` left to die out, unless the weapon was fired again meanwhile.
  virtual void HideSpentAttack() {}
  /// Its damage does not come from a wingman group, and is not left to its objects.
  bool SetsOwnDamage() const { return !side_weapon && super_damage_ratio != 0; }
  void PassOnWingmanDamage(Object& receiver, const DamageUpgradeInfo& damage_info) const;

 private:
  Routine ActivateWeaponTimedCR();
};

/// A set of flames, each with its damage component on the same object.
class PlayerSpecialWeaponFlamethrower : public PlayerSpecialWeaponTimed {
 public:
  static void Describe(Type<PlayerSpecialWeaponFlamethrower>& type);

  std::vector<Ref<Particles>> flame_particle_shuriken;

  void InitWeapon() override;
  void ActivateWeapon() override;
  void DeactivateWeapon() override;
  void DeactivateWeaponParticles();
  void OnSetSidesPlanesDamageInfo(const DamageUpgradeInfo& damage_info);

 private:
  void EndAttack() override;
  void HideSpentAttack() override;
};

/// Any weapon objects, with a record for each level. Give it either one record on its own object, or one under it for
/// every level, with names that sort in order; never both.
class PlayerSpecialWeaponGeneric : public PlayerSpecialWeaponTimed {
 public:
  static void Describe(Type<PlayerSpecialWeaponGeneric>& type);

  std::vector<Ref<Object>> attack_2_weapon_gos;  ///< Only ever hidden.
  bool attack_2_enabled = false;                 ///< Without effect, as is the time.
  float attack_2_time = 7;
  bool collect_upgrades = true;         ///< Fills `upgrade_info` from the records at and under its object.
  bool particle_damage_recalc = false;  ///< Shares the damage among the level's particle cannons instead.

  static int PlayerWeaponNameComparer(const PlayerWeaponUpgradeInfo& a, const PlayerWeaponUpgradeInfo& b);

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;
  void InitWeapon() override;
  void ActivateWeapon() override;
  void DeactivateWeapon() override;
  void UpdateWeaponByUpgrade() override;
  void SetBulletsSpeedRatio(float ratio) override;
  void SetBulletsFirerateRatio(float ratio) override;
  void OnSetSidesPlanesDamageInfo(const DamageUpgradeInfo& damage_info);

 private:
  void EndAttack() override { DeactivateWeapon(); }
  void CollectLevelRecords();
  void HideLevels();
};

/// Drives one `WeaponParticles`.
class PlayerSpecialWeaponParticles : public PlayerSpecialWeaponTimed {
 public:
  static void Describe(Type<PlayerSpecialWeaponParticles>& type);

  Ref<WeaponParticles> weapon_particles;
  Ref<PlayerWeaponUpgradeInfo> next_upgrade_info;  ///< Without effect.

  void InitWeapon() override;
  void ActivateWeapon() override;
  void DeactivateWeapon() override;
  void UpdateWeaponByUpgrade() override;

 private:
  void EndAttack() override;
  void HideSpentAttack() override;
};

}  // namespace vantora
