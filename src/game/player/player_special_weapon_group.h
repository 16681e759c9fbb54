#pragma once

#include "game/player/damage_upgrade_info.h"
#include "game/player/player_special_weapon_range_values.h"

namespace vantora {

/// The base of the weapons that are a set of choices with one level between them, of which one flies. Each choice is an
/// object, with its icon as a `UISprite`; a special weapon on it should be of type SW_NONE and not exclusive, or it
/// fills the player's registry. The group itself is never registered.
class PlayerSpecialWeaponGroup : public PlayerSpecialWeaponScaled {
 public:
  static void Describe(Type<PlayerSpecialWeaponGroup>& type);

  void CheckContent(std::vector<std::string>& problems) const override;
  void InitWeapon() override;
  void ActivateWeapon() override;
  void DeactivateWeapon() override;
  bool IsActivable() const override;
  void UpgradeWeaponWithBonus(eBonusType picked) override;
  Ref<PlayerWeaponUpgradeInfo> GetNextUpgradeInfo() override { return RecordAfter(upgrade); }
  Ref<PlayerWeaponUpgradeInfo> GetUpgradeInfo() override;
  bool IsMultiWeaponLockedByEvent() const override;
  Ref<UISprite> GetUISprite() override;
  Ref<UISprite> GetUISpriteForGuiShopWeaponSlot() override;
  Ref<UISprite> GetMultiWeaponUISprite(int weapon_ix) const override;
  void SetSelectedWeapon(int weapon_ix) override;

 protected:
  /// None when out of range or empty.
  virtual Ref<Object> Member(int index) const = 0;
  /// Follows the events' rules for wingmen, and hands its choice the damage record.
  virtual bool IsWingmen() const = 0;
  /// After the choice is shown, before it is activated.
  virtual void PrepareMember(Object& member) {}
  /// Puts a level that a pick-up has raised to use.
  virtual void ApplyBonusLevel() = 0;
  void ActivateChoice();

 private:
  bool IsForbiddenByEvent() const;
  DamageUpgradeInfo MakeDamageInfo() const;
};

/// Interchangeable weapons: the missiles of a plane, or wingmen when it is in their slot.
class PlayerSpecialWeaponMulti : public PlayerSpecialWeaponGroup {
 public:
  static void Describe(Type<PlayerSpecialWeaponMulti>& type);

  std::vector<Ref<Object>> weapons_gos;  ///< The choices; entry 0 is what the shop shows for "no missiles".
  int m_event_weapon_ix = 0;

  void ActivateWeapon() override;
  void DeactivateWeapon() override;
  void UpdateWeaponByUpgrade() override { ActivateWeapon(); }
  void SetEventSelectedWeapon(int weapon_ix) override { m_event_weapon_ix = weapon_ix; }
  int GetSelectedWeaponIx() const override { return m_event_weapon_ix; }
  int GetWeaponsCount() const override { return static_cast<int>(weapons_gos.size()); }
  void ActivateSelectedWeapon() { ActivateChoice(); }

 private:
  Ref<Object> Member(int index) const override;
  bool IsWingmen() const override { return slot_type == eWeaponSlotType::WST_SIDE_PLANES; }
  void PrepareMember(Object& member) override;
  void ApplyBonusLevel() override { UpdateWeaponByUpgrade(); }
};

/// Marks the object of one wingman formation.
class PlayerSpecialWeaponSidePlanesFormation : public Component {
 public:
  static void Describe(Type<PlayerSpecialWeaponSidePlanesFormation>& type);

  bool gui_airplane_visible = false;  ///< Without effect.
};

/// The wingmen: its level sets how many fly and how hard they hit.
class PlayerSpecialWeaponSidePlanes : public PlayerSpecialWeaponGroup {
 public:
  static void Describe(Type<PlayerSpecialWeaponSidePlanes>& type);

  /// Entry 0 is SW_FORMATION_NONE and 1 to 3 the formations that events name. The last needs a bought skin.
  std::vector<Ref<PlayerSpecialWeaponSidePlanesFormation>> formations;
  int m_event_formation_ix = 0;

  void SetEventSelectedWeapon(int formation_ix) override { m_event_formation_ix = formation_ix; }
  int GetSelectedWeaponIx() const override { return m_event_formation_ix; }
  int GetWeaponsCount() const override { return static_cast<int>(formations.size()); }
  void ActivateFormation() { ActivateChoice(); }

 private:
  Ref<Object> Member(int index) const override;
  bool IsWingmen() const override { return true; }
  void ApplyBonusLevel() override { ActivateFormation(); }
};

}  // namespace vantora
