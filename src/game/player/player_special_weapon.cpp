/*
 * Runs a single weapon of the player: whether it may fire, what it costs, which level it has and
 * how that level is saved. The firing itself goes to the player controller and the ammunition
 * count to the player inventory, and without them the weapon does nothing or reports zero. The
 * level in force picks a record from upgrade_info, with the common record as the fallback.
 * OnCreate has to note the starting level before LoadState runs, because that level is the default
 * for a player with nothing stored.
 */
#include "game/player/player_special_weapon.h"

#include "engine/base/class_state.h"
#include "engine/ui/ui_sprite.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/core/platform_utils.h"
#include "game/player/damage_upgrade_info.h"
#include "game/player/object_list.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_weapon_upgrade_info.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/game_data_wrapper.h"
#include "game/progress/player_inventory.h"

namespace vantora {
namespace {

using enum eSpecialWeaponType;
using enum eWeaponSlotType;

constexpr int kLevelPriceStep = 100;
constexpr int kAmmoPriceStep = 10;

// The integer division rounds down to a whole step, even below the low end. From 150 to 1000 in
// steps of 100, a fraction of 0.5 gives 575 and so 500, while a fraction of 0 gives 100.
int PriceBetween(int low, int high, float fraction, int step) {
  return ToInt(Lerp(static_cast<float>(low), static_cast<float>(high), fraction)) / step * step;
}

}  // namespace

VANTORA_COMPONENT(PlayerSpecialWeapon);
VANTORA_CLASS_STATE(PlayerSpecialWeapon, ClassState::Reset(Lasting::kScene, &PlayerSpecialWeapon::ClearStaticData),
                    ClassState::StartingValues(
                        PlayerSpecialWeapon::s_main_menu_preview, PlayerSpecialWeapon::s_bonus_magnet_radius_sq,
                        PlayerSpecialWeapon::s_weapon_length_fov_add, PlayerSpecialWeapon::s_slot_price_sw,
                        PlayerSpecialWeapon::s_slot_price_bomb, PlayerSpecialWeapon::s_slot_price_tg,
                        PlayerSpecialWeapon::s_slot_price_rocket, PlayerSpecialWeapon::s_slot_price_side_plane,
                        PlayerSpecialWeapon::s_show_suitable_upgrade, PlayerSpecialWeapon::s_firepower_upgrade_effect,
                        PlayerSpecialWeapon::s_firepower_bonus_ratio,
                        PlayerSpecialWeapon::s_firepower_bonus_ratio_double,
                        PlayerSpecialWeapon::s_firepower_bonus_max_per_mission,
                        PlayerSpecialWeapon::s_firepower_bonus_picked_cnt));

void PlayerSpecialWeapon::Describe(Type<PlayerSpecialWeapon>& type) {
  using Self = PlayerSpecialWeapon;
  type.Field("weapon_type", &Self::weapon_type)
      .Field("slot_type", &Self::slot_type)
      .Field("upgrade", &Self::upgrade)
      .Field("max_upgrade", &Self::max_upgrade)
      .Field("ammo_type", &Self::ammo_type)
      .Field("super_damage", &Self::super_damage)
      .Field("super_damage_ratio", &Self::super_damage_ratio)
      .Field("player_invulnerable", &Self::player_invulnerable)
      .Field("exclusive", &Self::exclusive)
      .Field("attack_time", &Self::attack_time)
      .Field("upgrade_info", &Self::upgrade_info)
      .Field("price_min", &Self::price_min)
      .Field("price_max", &Self::price_max)
      .Field("bonus_type", &Self::bonus_type)
      .Field("side_weapon", &Self::side_weapon)
      .Field("m_common_upgrade_info", &Self::m_common_upgrade_info)
      .Watch("m_event_upgrade", &Self::m_event_upgrade)
      .Watch("m_bonus_upgrade", &Self::m_bonus_upgrade)
      .Static("s_main_menu_preview", &s_main_menu_preview)
      .Message("ActivateWeapon", &Self::ActivateWeapon)
      .Message("DeactivateWeapon", &Self::DeactivateWeapon);
}

void PlayerSpecialWeapon::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().GetAbove<PlayerPlaneModel>() && attack_time != 0) {
    problems.push_back("a timed weapon under a plane model loses its timer when the model is hidden");
  }
  // A choice of the missiles counts too: it is registered while it flies.
  if (exclusive && slot_type == WST_PASIVE)
    problems.push_back("exclusive missiles and super weapons block one another");
  if (weapon_type == SW_NONE) return;
  if (exclusive && slot_type == WST_MAIN) problems.push_back("an exclusive main gun blocks every super weapon");
  // Missiles and wingmen are left out because -1 is a legal level for them. For a weapon that
  // spends ammunition, IsActivable would refuse every shot at that level.
  if (upgrade < 0 && (UsingAmmo() || slot_type == WST_BOMB || slot_type == WST_FIREPOWER)) {
    problems.push_back("this kind of weapon needs an upgrade of 0 or more to work");
  }
}

void PlayerSpecialWeapon::UpdateFromGameData() {
  GameDataWrapper::Tune("s_slot_price_side_plane", s_slot_price_side_plane);
  GameDataWrapper::Tune("s_slot_price_bomb", s_slot_price_bomb);
  GameDataWrapper::Tune("s_slot_price_rocket", s_slot_price_rocket);
  GameDataWrapper::Tune("s_slot_price_sw", s_slot_price_sw);
  GameDataWrapper::Tune("s_slot_price_tg", s_slot_price_tg);
  GameDataWrapper::Tune("s_show_suitable_upgrade", s_show_suitable_upgrade);
  GameDataWrapper::Tune("s_firepower_upgrade_effect", s_firepower_upgrade_effect);
  GameDataWrapper::Tune("s_firepower_bonus_ratio", s_firepower_bonus_ratio);
  GameDataWrapper::Tune("s_firepower_bonus_ratio_double", s_firepower_bonus_ratio_double);
  GameDataWrapper::Tune("s_firepower_bonus_max_per_mission", s_firepower_bonus_max_per_mission);
}

// Clears only what belongs to the current play. The slot prices and firepower settings that
// UpdateFromGameData tunes are left as they are.
void PlayerSpecialWeapon::ClearStaticData() {
  s_main_menu_preview = false;
  s_weapon_length_fov_add = 0;
  s_firepower_bonus_picked_cnt = 0;
}

// The limit on super cannon ammunition speaks for all super weapons here. Only a limit of exactly
// 0 disables them; without an inventory nothing is disabled.
bool PlayerSpecialWeapon::IsSuperWeaponDisabledByEvent() {
  const Ref<PlayerInventory> inventory = PlayerInventory::s_instance;
  return inventory && inventory->GetEventMaxAmmo(eAmmoType::SW_SUPER_CANNON_ammo) == 0;
}

int PlayerSpecialWeapon::GetFormationIxFromWeaponType(eSpecialWeaponType type) {
  constexpr eSpecialWeaponType kFormations[] = {SW_FORMATION_NONE, SW_FORMATION_1, SW_FORMATION_2, SW_FORMATION_3};
  // The position in the array is the formation's index, so its order must not change.
  for (int i = 0; i < std::ssize(kFormations); ++i) {
    if (kFormations[i] == type) return i;
  }
  return -1;
}

// The default level is copied here, while upgrade still holds the scene's value. Prices come last
// because they are also written to the common record, which may only just have been found.
void PlayerSpecialWeapon::OnCreate() {
  if (!m_common_upgrade_info) m_common_upgrade_info = Get<PlayerWeaponUpgradeInfo>();
  m_default_uprade = upgrade;
  RecalcUpgradePricesFromMinMax();
}

void PlayerSpecialWeapon::InitWeapon() {
  m_attack_time = attack_time;
  // The returned record is dropped; the call is made for the SetUpgradeEventHack that it runs on
  // the way.
  GetUpgradeInfo();
}

Ref<UISprite> PlayerSpecialWeapon::GetUISprite() {
  if (!m_ui_sprite) m_ui_sprite = Get<UISprite>();
  return m_ui_sprite;
}

// Firing

void PlayerSpecialWeapon::ActivateWeapon() {
  if (weapon_type == SW_NONE) return;
  if (super_damage) PlatformUtils::LockFingerId();
  // The round is spent before the controller is told, and IsActivable is not asked here, so that
  // check belongs to the caller. Previews in the main menu cost nothing.
  if (UsingAmmo() && !s_main_menu_preview) AddAmmo(-1);
  if (player_controller::s_instance) player_controller::s_instance->ActivateWeapon(this);
}

void PlayerSpecialWeapon::DeactivateWeapon() {
  if (weapon_type != SW_NONE && player_controller::s_instance) player_controller::s_instance->DeactivateWeapon(this);
}

bool PlayerSpecialWeapon::IsActivable() const {
  if (IsBlocked() || upgrade < 0) return false;
  return !UsingAmmo() || (GetAmmo() > 0 && !Achievements::HasPlayingEventFlag(EventFlag::EF_NO_SPECIAL_WEAPONS));
}

// A weapon that is already active blocks itself. Exclusiveness works only between exclusive
// weapons: an ordinary one may start while an exclusive one is running.
bool PlayerSpecialWeapon::IsBlocked() const { return IsWeaponActive() || (exclusive && IsSomeExclusiveWeaponActive()); }

bool PlayerSpecialWeapon::IsWeaponActive() const {
  return player_controller::s_instance && player_controller::s_instance->IsWeaponActive(this);
}

bool PlayerSpecialWeapon::IsSomeExclusiveWeaponActive() const {
  return player_controller::s_instance && player_controller::s_instance->IsSomeExclusiveWeaponActive();
}

float PlayerSpecialWeapon::BaseDamageRate() const {
  return super_damage ? DamageManager::s_super_weapon_damage_per_second : DamageManager::s_player_cannon_firerate;
}

// Only the record of the level in force is handed the ratio, so it has to be set again after a
// change of level picks another record.
void PlayerSpecialWeapon::SetBulletsSpeedRatio(float ratio) {
  if (const auto record = GetUpgradeInfo()) record->SetBulletsSpeedRatio(ratio);
}

void PlayerSpecialWeapon::SetBulletsFirerateRatio(float ratio) {
  if (const auto record = GetUpgradeInfo()) record->SetBulletsFirerateRatio(ratio);
}

// Ammunition

int PlayerSpecialWeapon::GetAmmo() const {
  return PlayerInventory::s_instance ? PlayerInventory::s_instance->GetAmmo(ammo_type) : 0;
}

int PlayerSpecialWeapon::GetMaxAmmo() const {
  return PlayerInventory::s_instance ? PlayerInventory::s_instance->GetMaxAmmo(ammo_type) : 0;
}

int PlayerSpecialWeapon::GetEventMaxAmmo() const {
  return PlayerInventory::s_instance ? PlayerInventory::s_instance->GetEventMaxAmmo(ammo_type) : 0;
}

void PlayerSpecialWeapon::AddAmmo(int count) {
  if (PlayerInventory::s_instance) PlayerInventory::s_instance->AddAmmo(ammo_type, count);
}

// Levels and prices

void PlayerSpecialWeapon::AddAmmoOrUpgrade(int count) {
  if (UsingAmmo()) return AddAmmo(count);
  const bool optional = slot_type == WST_PASIVE || slot_type == WST_SIDE_PLANES;
  // Missiles and wingmen can drop to -1, which IsActivable refuses, while other weapons stop at 0.
  // With a max_upgrade of 5, level 4 plus 3 gives 5.
  upgrade = Clamp(upgrade + count, optional ? -1 : 0, max_upgrade);
}

bool PlayerSpecialWeapon::UsingFirepowerUpgrade() const {
  return (slot_type == WST_ACTIVE || slot_type == WST_MAIN) && !UsingAmmo();
}

// Guns and button weapons without ammunition take the level of the firepower weapon, including its
// event level, and ignore their own. The comparison with this stops endless recursion should the
// firepower weapon itself sit in such a slot.
int PlayerSpecialWeapon::GetUpgradeEventHack() const {
  if (UsingFirepowerUpgrade() && player_controller::s_instance) {
    const Ref<PlayerSpecialWeapon> firepower = player_controller::s_instance->GetFirepowerWeapon();
    if (firepower && firepower != this) return firepower->GetUpgradeEventHack();
  }
  return m_event_upgrade != kNoEventUpgrade ? m_event_upgrade : upgrade;
}

bool PlayerSpecialWeapon::HasEventUpgrade() const {
  return Achievements::s_event_playing && m_event_upgrade != kNoEventUpgrade;
}

bool PlayerSpecialWeapon::IsLockedByEvent() const {
  // GetEventMaxAmmo also gives 0 when there is no inventory, so the inventory is tested
  // separately; otherwise its absence would look like a ban.
  const bool no_ammo_allowed = UsingAmmo() && PlayerInventory::s_instance && GetEventMaxAmmo() == 0;
  return HasEventUpgrade() || (Achievements::s_event_playing && no_ammo_allowed);
}

// A negative bonus level means that none has been picked up yet, so the first one counts from the
// level in force: 2 becomes 3, then 4, up to max_upgrade. The upgrade field stays untouched, which
// keeps the bonus out of the saved state.
void PlayerSpecialWeapon::RaiseBonusLevel() {
  m_bonus_upgrade = std::min((m_bonus_upgrade < 0 ? GetUpgradeEventHack() : m_bonus_upgrade) + 1, max_upgrade);
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeapon::LevelRecord(int level) const { return EntryAt(upgrade_info, level); }

// Not a plain getter: it sets the event level first, because the lookup after it depends on that
// level.
Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeapon::GetUpgradeInfo() {
  SetUpgradeEventHack(kNoEventUpgrade);
  const Ref<PlayerWeaponUpgradeInfo> record = LevelRecord(GetUpgradeEventHack());
  return record ? record : m_common_upgrade_info;
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeapon::GetNextUpgradeInfo() {
  if (const auto next = LevelRecord(GetUpgradeEventHack() + 1)) return next;
  if (UsingAmmo() && price_min > 0 && price_max >= price_min) {
    // The more the player holds, the more the next round costs.
    const float stocked = GetMaxAmmo() > 1 ? LevelFraction(GetAmmo(), GetMaxAmmo() - 1) : 0;
    // The price is written into the common record on each call, so it is out of date once the
    // ammunition changes. The caller sees it only if the current level has no record of its own.
    Priced(m_common_upgrade_info, PriceBetween(price_min, price_max, stocked, kAmmoPriceStep));
  }
  return GetUpgradeInfo();
}

int PlayerSpecialWeapon::RangePrice(float fraction) const {
  return PriceBetween(price_min, price_max, fraction, kLevelPriceStep);
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeapon::Priced(PlayerWeaponUpgradeInfo* record, int coins) {
  if (record) record->SetPriceInCoins(coins);
  return record;
}

void PlayerSpecialWeapon::RecalcUpgradePricesFromMinMax() {
  if (price_min <= 0 || price_max <= 0) return;
  Priced(m_common_upgrade_info, price_min);
  // Prices spread over the levels that have a record: with a max_upgrade of 4 but three records,
  // last is 2 and level 2 gets the top price. Without records last is -1 and the loop does not
  // run.
  const int last = std::min(max_upgrade, static_cast<int>(upgrade_info.size()) - 1);
  for (int level = 0; level <= last; ++level) Priced(upgrade_info[level], RangePrice(LevelFraction(level, last)));
}

// A value of the wrong kind ends the reading; what came before it stays.
void PlayerSpecialWeapon::Deserialize(const GameDataItem& game_data_item) {
  const JsonValue* low = game_data_item.Find("price_min");
  const JsonValue* high = game_data_item.Find("price_max");
  if (low && high) {
    if (!low->AsNumber()) return;
    price_min = ToInt(*low->AsNumber());
    if (!high->AsNumber()) return;
    price_max = ToInt(*high->AsNumber());
    RecalcUpgradePricesFromMinMax();
  }
  if (const JsonValue* level_from_1 = game_data_item.Find("upgrade")) {
    if (!level_from_1->AsNumber()) return;
    // The data counts levels from 1, so 3 means level 2, and 0 is clamped to level 0. Only the
    // default changes; the weapon's level follows at the next LoadState, if nothing is stored.
    m_default_uprade = Clamp(ToInt(std::trunc(*level_from_1->AsNumber()) - 1), 0, max_upgrade);
  }
  // Runs after the price range has been applied, so what a record reads for itself has the last
  // word.
  for (int level = 0; level < std::ssize(upgrade_info); ++level) {
    if (upgrade_info[level]) upgrade_info[level]->Deserialize(game_data_item, level);
  }
}

// Saving

std::string PlayerSpecialWeapon::ItemName(std::string_view suffix) const {
  // The key holds the weapon type but not the plane, so weapons of the same type share one stored
  // level. A change to the prefix or to an enum name cuts players off from their saved levels.
  return std::string(PlayerPlaneModel::s_save_state_name).append(NameOf(weapon_type)).append(suffix);
}

bool PlayerSpecialWeapon::HasStoredLevel() const {
  return weapon_type != SW_NONE && !UsingAmmo() && !UsingFirepowerUpgrade();
}

void PlayerSpecialWeapon::SaveState() {
  if (!HasStoredLevel()) return;
  // The default is left unstored so that the server can still raise it, unless an older level would come back.
  if (upgrade != m_default_uprade || (m_state_loaded && CloudPrefsWrapper::HasKey(ItemName()))) {
    CloudPrefsWrapper::SetInt(ItemName(), upgrade);
  }
}

void PlayerSpecialWeapon::LoadState() {
  if (!HasStoredLevel()) return;
  // Only the upper end is limited, so a stored -1 survives, while a stored 7 comes back as 5 if
  // max_upgrade is 5.
  upgrade = std::min(max_upgrade, CloudPrefsWrapper::GetInt(ItemName(), m_default_uprade));
  m_state_loaded = true;
}

}  // namespace vantora
