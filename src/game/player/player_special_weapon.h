#pragma once

#include "engine/world/component.h"
#include "game/destruction/bonus_type.h"
#include "game/player/special_weapon_type.h"
#include "game/player/weapon_slot_type.h"
#include "game/progress/ammo_type.h"

namespace vantora {

struct GameDataItem;
class PlayerWeaponUpgradeInfo;
class UISprite;

/// The base of every weapon that a plane carries: its identity, level and prices, and the operations through which the
/// plane, the inventory, the display and the shop treat all kinds alike. A weapon has either levels or ammunition.
/// Its object must be active at load, and must not lie under the plane model's, which the tail gunner hides. A
/// `UISprite` on the same object is its icon.
class PlayerSpecialWeapon : public Component {
 public:
  static void Describe(Type<PlayerSpecialWeapon>& type);

  /// In `m_event_upgrade`: the event leaves the level alone.
  static constexpr int kNoEventUpgrade = -2;

  eSpecialWeaponType weapon_type = eSpecialWeaponType::SW_MAIN_CANNON;  ///< SW_NONE is never registered or saved.
  eWeaponSlotType slot_type = eWeaponSlotType::WST_ACTIVE;
  int upgrade = -1;  ///< The owned level, from 0; -1 is not owned. Ammunition weapons need 0.
  int max_upgrade = 5;
  eAmmoType ammo_type = eAmmoType::SW_NONE_ammo;
  bool super_damage = false;  ///< Deals the super weapons' damage, and a timed one silences the main gun.
  float super_damage_ratio = 1;
  bool player_invulnerable = false;  ///< While it is active.
  bool exclusive = true;             ///< Blocks other exclusive ones while active: clear it on main guns and missiles.
  float attack_time = 0;             ///< Seconds that one activation lasts; 0 is for good.
  std::vector<Ref<PlayerWeaponUpgradeInfo>> upgrade_info;  ///< By level.
  int price_min = 0;                                       ///< In coins; 0 leaves the prices to the records.
  int price_max = 0;
  eBonusType bonus_type = eBonusType::BONUS_NONE;      ///< The pick-up that raises its level.
  bool side_weapon = false;                            ///< A wingman's: untimed, and its group sets its damage.
  Ref<PlayerWeaponUpgradeInfo> m_common_upgrade_info;  ///< For levels without a record; by default its own object's.

  float m_attack_time = 0;
  int m_default_uprade = -1;
  int m_event_upgrade = kNoEventUpgrade;  ///< -1: the event forbids the weapon.
  int m_bonus_upgrade = -1;               ///< Reached through pick-ups in this mission.

  static inline bool s_main_menu_preview = false;
  static inline float s_bonus_magnet_radius_sq = 900;
  static constexpr LayerMask s_enemy_or_proj_coll_layer_mask = LayerMask::Of(9, 12);
  static inline float s_weapon_length_fov_add = 0;  ///< Lengthens beams on screens that see further.
  // The firepower levels at which the shop unlocks its slots.
  static inline int s_slot_price_sw = 1;
  static inline int s_slot_price_bomb = 2;
  static inline int s_slot_price_tg = 3;
  static inline int s_slot_price_rocket = 4;
  static inline int s_slot_price_side_plane = 5;
  static inline bool s_show_suitable_upgrade = true;
  static inline int s_firepower_upgrade_effect = 60;  ///< The shop recommends firepower only below this level.
  static inline float s_firepower_bonus_ratio = 1;
  static inline float s_firepower_bonus_ratio_double = 1;
  static inline int s_firepower_bonus_max_per_mission = 3;
  static inline int s_firepower_bonus_picked_cnt = 0;

  static void UpdateFromGameData();
  static void ClearStaticData();
  static bool IsSuperWeaponDisabledByEvent();
  /// -1 for a type that names no formation.
  static int GetFormationIxFromWeaponType(eSpecialWeaponType type);

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;
  virtual void InitWeapon();
  virtual void SaveState();
  virtual void LoadState();
  /// Spends ammunition and registers the weapon with the player. It does not ask `IsActivable`.
  virtual void ActivateWeapon();
  virtual void DeactivateWeapon();
  virtual bool IsActivable() const;
  virtual void UpgradeWeaponWithBonus(eBonusType picked) {}
  virtual void AddCollectedCoinsSinceBonusUpgrade(int coins) {}
  virtual bool CanSpawnFirepowerBonus(float dist_to_end, float firepower_spawn_dist) { return false; }
  /// Applies the level to the weapon's objects.
  virtual void UpdateWeaponByUpgrade() {}
  /// The record that the shop sells next; may be none.
  virtual Ref<PlayerWeaponUpgradeInfo> GetNextUpgradeInfo();
  /// The record of the current level; may be none. This also works out the event's level anew, and some call it only
  /// for that.
  virtual Ref<PlayerWeaponUpgradeInfo> GetUpgradeInfo();
  virtual void SetUpgradeEventHack(int upgrade_event) { m_event_upgrade = upgrade_event; }
  virtual bool IsLockedByEvent() const;
  virtual bool IsMultiWeaponLockedByEvent() const { return false; }
  virtual bool IsWeaponReloading() const { return false; }
  virtual Ref<UISprite> GetUISprite();
  virtual Ref<UISprite> GetUISpriteForGuiShopWeaponSlot() { return GetUISprite(); }
  virtual Ref<UISprite> GetMultiWeaponUISprite(int weapon_ix) const { return nullptr; }
  virtual void SetBulletsSpeedRatio(float ratio);
  virtual void SetBulletsFirerateRatio(float ratio);
  // For groups, of which one choice flies.
  virtual void SetSelectedWeapon(int weapon_ix) {}
  virtual void SetEventSelectedWeapon(int weapon_ix) {}
  virtual int GetSelectedWeaponIx() const { return -1; }
  virtual int GetWeaponsCount() const { return -1; }
  virtual int GetSuitableUpgrade() const { return 0; }
  virtual bool IsFirepower() const { return false; }

  bool UsingAmmo() const { return ammo_type != eAmmoType::SW_NONE_ammo; }
  /// Has no level of its own, but the plane's firepower.
  bool UsingFirepowerUpgrade() const;
  int GetAmmo() const;
  int GetMaxAmmo() const;
  int GetEventMaxAmmo() const;
  void AddAmmo(int count);
  int GetUpgradeOrAmmo() const { return UsingAmmo() ? GetAmmo() : upgrade; }
  int GetUpgradeOrAmmoEventHack() const { return UsingAmmo() ? GetAmmo() : GetUpgradeEventHack(); }
  int GetMaxUpgradeOrAmmo() const { return UsingAmmo() ? GetEventMaxAmmo() : max_upgrade; }
  void AddAmmoOrUpgrade(int count);
  /// The level in force: the event's if it imposes one.
  int GetUpgradeEventHack() const;
  bool IsWeaponActive() const;
  bool IsSomeExclusiveWeaponActive() const;
  void SetAttackTime(float seconds) { m_attack_time = seconds; }
  void ClearBonusUpgrades() { m_bonus_upgrade = -1; }
  /// Takes the remote prices and default level.
  void Deserialize(const GameDataItem& game_data_item);
  void RecalcUpgradePricesFromMinMax();

 protected:
  /// The global damage a second for this kind of weapon, before `super_damage_ratio`.
  float BaseDamageRate() const;
  float DamageRate() const { return super_damage_ratio * BaseDamageRate(); }
  /// It is active already, or another exclusive weapon is.
  bool IsBlocked() const;
  bool HasEventUpgrade() const;
  /// By one, starting from the level in force.
  void RaiseBonusLevel();
  /// One of 0..`max_upgrade`, on a weapon that has more than one.
  bool HasLevel(int level) const { return max_upgrade > 0 && level >= 0 && level <= max_upgrade; }
  /// `fraction` of the way up the price range, rounded down to hundreds.
  int RangePrice(float fraction) const;
  /// Prices the record, if there is one, and hands it back.
  static Ref<PlayerWeaponUpgradeInfo> Priced(PlayerWeaponUpgradeInfo* record, int coins);
  Ref<PlayerWeaponUpgradeInfo> LevelRecord(int level) const;
  std::string ItemName(std::string_view suffix = "_upgrade") const;

  /// Until then its values are only defaults, which must not replace what is stored.
  bool m_state_loaded = false;

 private:
  bool HasStoredLevel() const;

  Ref<UISprite> m_ui_sprite;
};

}  // namespace vantora
