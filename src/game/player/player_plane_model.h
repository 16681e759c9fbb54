#pragma once

#include "engine/world/component.h"
#include "game/destruction/bonus_type.h"
#include "game/online/billing_item_type.h"
#include "game/player/player_plane_type.h"
#include "game/player/special_weapon_type.h"
#include "game/player/weapon_slot_type.h"

namespace vantora {

class Material;
class Particles;
class PlayerSpecialWeapon;
class PlayerTemporalShield;
class Renderer;
class Texture;

/// One playable plane, or a skin of one. It decides which of its weapons fire, knows whether it is bought, and stores
/// the player's choices for it. Its weapons and shield hang under the player, but not under this object.
class PlayerPlaneModel : public Component {
 public:
  using WeaponList = std::vector<Ref<PlayerSpecialWeapon>>;

  static void Describe(Type<PlayerPlaneModel>& type);

  static constexpr std::string_view s_save_state_name = "plane_v10_";

  PlayerPlaneType plane_type = PlayerPlaneType::PPT_NONE;
  Ref<Renderer> plane_renderer;  ///< Flashes when hit.
  std::string plane_name;
  std::vector<Ref<PlayerPlaneModel>> skins_planes;              ///< The base plane and its skins.
  PlayerPlaneType main_plane_type = PlayerPlaneType::PPT_NONE;  ///< A skin's base plane.
  int main_weapon_change_allowed_cnt = 0;  ///< How many of the main guns, bombs and button weapons the shop cycles.
  eSpecialWeaponType weapon_1 = eSpecialWeaponType::SW_NONE;  ///< The chosen main gun.
  // What an event means by SW_WEAPON_2, SW_WEAPON_3 and SW_WEAPON_SKIN.
  eSpecialWeaponType weapon_2 = eSpecialWeaponType::SW_NONE;
  eSpecialWeaponType weapon_3 = eSpecialWeaponType::SW_NONE;
  eSpecialWeaponType weapon_skin = eSpecialWeaponType::SW_NONE;
  // While the first is the main gun, the second's button fires the third, which must spend ammunition.
  eSpecialWeaponType replace_weapon = eSpecialWeaponType::SW_NONE;
  eSpecialWeaponType replace_super_weapon = eSpecialWeaponType::SW_NONE;
  eSpecialWeaponType replace_with_super_weapon = eSpecialWeaponType::SW_NONE;
  BillingItemType billing_item_type = BillingItemType::BIT_NONE;  ///< Without a store item the plane is free.
  int formation_ix = 1;
  int missile_ix = 1;
  Ref<Material> material_hit;
  Ref<Object> shadow;
  Ref<PlayerTemporalShield> temporal_shield;
  Ref<Particles> upgrade_effect_particle;
  Ref<Texture> freeze_texture;
  float screen_speed_smooth_time = 0;  ///< 0 keeps the player's own.
  WeaponList weapons_main;
  WeaponList weapons_active;  ///< The first two are on the weapon buttons.
  WeaponList weapons_pasive;  ///< Missiles.
  WeaponList weapons_bombs;
  WeaponList side_planes;
  WeaponList weapons_other;  ///< Only for the shop: like the firepower, these are never switched or found by type.
  WeaponList weapons_firepower;

  PlayerPlaneType m_prefered_skin_type = PlayerPlaneType::PPT_NONE;
  eSpecialWeaponType weapon_1_orig = eSpecialWeaponType::SW_NONE;  ///< The main gun that the scene set.

  /// The one that the player has chosen; none without a player.
  static Ref<PlayerPlaneModel> Flown();

  void CheckContent(std::vector<std::string>& problems) const override;
  void InitPlaneModel();
  void InitWeapons();
  void InitWeaponsArray();

  // Finding weapons. Each may give none.
  const WeaponList& GetAllWeapons();
  /// Empty for a slot that has no list.
  const WeaponList& GetSlotWeapons(eWeaponSlotType slot_type) const;
  Ref<PlayerSpecialWeapon> GetSlotWeapon(eWeaponSlotType slot_type, int index) const;
  Ref<PlayerSpecialWeapon> FindWeapon(eSpecialWeaponType weapon_type);
  Ref<PlayerSpecialWeapon> GetMainWeapon();
  Ref<PlayerSpecialWeapon> GetWeapon2() { return FindWeapon(weapon_2); }
  Ref<PlayerSpecialWeapon> GetWeapon3() { return FindWeapon(weapon_3); }
  Ref<PlayerSpecialWeapon> GetWeaponSkin() { return FindWeapon(weapon_skin); }
  Ref<PlayerSpecialWeapon> GetSidePlaneWeapon() const { return GetSlotWeapon(eWeaponSlotType::WST_SIDE_PLANES, 0); }
  Ref<PlayerSpecialWeapon> GetBombWeapon() const { return GetSlotWeapon(eWeaponSlotType::WST_BOMB, 0); }
  /// The plane's own, or the one that all planes share.
  Ref<PlayerSpecialWeapon> GetFirepowerWeapon() const;
  Ref<PlayerSpecialWeapon> GetSpecialWeaponOrReplacement(PlayerSpecialWeapon* weapon);
  /// As its main gun, or by order of the event.
  bool UsingWeapon(eSpecialWeaponType weapon_type);

  // Firing
  void HandleInput();
  void ActivateSuperWeapon(int weapon_ix);
  void ActivateWeapon(eSpecialWeaponType weapon_type);
  void ActivateBomb();
  bool IsBombReloading() const;
  bool IsWeaponReloading(eSpecialWeaponType weapon_type);
  bool IsWeaponActive(eSpecialWeaponType weapon_type);
  /// Switches to this weapon (SW_NONE is the main gun), with missiles and wingmen as far as the event allows them. An
  /// `attack_time` of 0 keeps the weapon's own.
  void ActivateEventWeapon(eSpecialWeaponType weapon_type, float attack_time = 0);
  void ActivateMainOrEventWeapon();
  void ActivateMainOrEventWeaponExceptTailGunner();
  void DeactivateMainOrEventWeapon();
  void DeactivateAllWeapons();
  void DeactivateAllWeaponsExcept(eSpecialWeaponType weapon_type);

  // Levels
  void UpgradeWeaponWithBonus(eBonusType bonus_type);
  void UpgradeAllFirepowerWeapons();
  void CloneWeaponUpgrades(const WeaponList& source_weapons);
  void SetBulletsSpeedRatio(float ratio);
  void SetBulletsFirerateRatio(float ratio);
  void PlayUpgradeEffect();
  Routine PlayUpgradeEffectDoubleCR();

  // The shop's choices, ownership and skins (player_plane_model_choices.cpp)
  void SetNextMainWeapon();
  int GetMainWeaponChangeAllowedCnt() const;
  void SetNextMultiWeapon(PlayerSpecialWeapon* multi_weapon);
  bool IsPurchased() const;
  /// Some events lend any base plane.
  bool IsPurchasedOrFree() const;
  bool IsSkin() const { return main_plane_type != PlayerPlaneType::PPT_NONE; }
  bool HasSkins() const { return skins_planes.size() > 1; }
  PlayerPlaneType GetMainPlaneType() const { return IsSkin() ? main_plane_type : plane_type; }
  bool IsAnySkinPurchased() const;
  void UpdatePreferedSkin();
  void LoadState();
  void SaveState();

 private:
  void ShowWeaponsOnHud();
  eSpecialWeaponType ResolveEventWeapon(eSpecialWeaponType weapon_type);
  void SwitchSidePlanes(PlayerSpecialWeapon& wingmen, eSpecialWeaponType requested) const;
  Ref<PlayerPlaneModel> FindPurchasedSkin() const;

  WeaponList m_weapons;  ///< Main guns, button weapons, missiles, bombs and wingmen, in that order.
};

/// Shows, out of several objects, the one that belongs to the flown plane.
class PlayerPlaneSkinActivator : public Component {
 public:
  struct PlayerPlaneSkinActivatorInfo {
    static void Describe(Type<PlayerPlaneSkinActivatorInfo>& type);

    PlayerPlaneType plane_type = PlayerPlaneType::PPT_NONE;
    Ref<Object> plane_go;
  };

  static void Describe(Type<PlayerPlaneSkinActivator>& type);

  std::vector<PlayerPlaneSkinActivatorInfo> plane_skins_info;

  void OnEnable() override;
};

}  // namespace vantora
