/*
 * Keeps the firepower level and pushes it to the guns of the active plane model. `GetUpgradeInfo`
 * works out whether an event imposes a level and stores the answer in `m_event_upgrade`, on which
 * activation and prices then rely, so it must run again after the bonus level changes. Coins
 * collected in flight build up a count; once that covers the next level's price a bonus may spawn,
 * and picking it up spends the coins and raises the level. Both the level and the count are saved.
 */
#include "game/player/player_special_weapon_firepower.h"

#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/player/damage_upgrade_info.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_weapon_upgrade_info.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"

namespace vantora {
namespace {

using enum eSpecialWeaponType;

constexpr std::string_view kCoinsSuffix = "_collected_coins_since_bonus_upgrade";
/// Where older versions kept the level.
constexpr std::string_view kMainCannonItem = "plane_v10_SW_MAIN_CANNON_upgrade";

}  // namespace

VANTORA_COMPONENT(PlayerSpecialWeaponFirepower);

void PlayerSpecialWeaponFirepower::Describe(Type<PlayerSpecialWeaponFirepower>& type) {
  using Self = PlayerSpecialWeaponFirepower;
  type.Base<PlayerSpecialWeapon>()
      .Field("next_upgrade_info", &Self::next_upgrade_info)
      .Watch("m_collected_coins_since_bonus_upgrade", &Self::m_collected_coins_since_bonus_upgrade);
}

void PlayerSpecialWeaponFirepower::CheckContent(std::vector<std::string>& problems) const {
  PlayerSpecialWeapon::CheckContent(problems);
  if (slot_type != eWeaponSlotType::WST_FIREPOWER) problems.push_back("slot_type must be WST_FIREPOWER");
  if (bonus_type != eBonusType::BONUS_WEAPON) problems.push_back("bonus_type must be BONUS_WEAPON");
  const auto common = m_common_upgrade_info ? m_common_upgrade_info : Get<PlayerWeaponUpgradeInfo>();
  // The two records must differ because a price is written into the record itself: with a shared
  // one, asking for the next level's price would overwrite the current level's.
  if (!common || !next_upgrade_info || common == next_upgrade_info) {
    problems.push_back("needs a common record and another as next_upgrade_info");
  }
}

void PlayerSpecialWeaponFirepower::ActivateWeapon() {
  if (GetUpgradeEventHack() < 0) return DeactivateWeapon();
  PlayerSpecialWeapon::ActivateWeapon();
  UpdateWeaponByUpgrade();
}

void PlayerSpecialWeaponFirepower::DeactivateWeapon() {
  PlayerSpecialWeapon::DeactivateWeapon();
  if (m_common_upgrade_info) m_common_upgrade_info->DeactivateUpgrade();
}

// Call it only while a player controller with an active plane model exists.
void PlayerSpecialWeaponFirepower::UpdateWeaponByUpgrade() {
  player_controller::s_instance->GetActivePlaneModel()->UpgradeAllFirepowerWeapons();
  DamageManager::Init();
}

// Levels and prices

int PlayerSpecialWeaponFirepower::LevelPrice(int level) const {
  // The exponent bends the price curve: for a fraction of 0.5 and an exponent of 2, the price lies
  // a quarter of the way from `price_min` to `price_max`.
  return RangePrice(std::pow(LevelFraction(level, max_upgrade), DamageManager::s_player_attack_power_price_pow));
}

// Negative if the event imposes none. Events count levels from 1, and 0 asks for the one that suits the mission.
int PlayerSpecialWeaponFirepower::EventLevel() const {
  if (!Achievements::s_event_playing) return -1;
  // A level reached through pick-ups takes the place of the event's own until the bonus levels are
  // cleared.
  if (m_bonus_upgrade != -1) return m_bonus_upgrade;
  const int imposed = Achievements::s_event_playing->GetFirepower();
  // An event value of 3 gives level 2, and a negative one gives -1, which imposes nothing.
  return imposed == 0 ? GetSuitableUpgrade() : std::max(imposed, 0) - 1;
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeaponFirepower::GetUpgradeInfo() {
  const int event_level = EventLevel();
  // Written on each call, so that a level left over from an earlier event is cleared too.
  SetUpgradeEventHack(HasLevel(event_level) ? event_level : kNoEventUpgrade);
  if (HasLevel(event_level)) return Priced(m_common_upgrade_info, price_min);
  return HasLevel(upgrade) ? Priced(m_common_upgrade_info, LevelPrice(upgrade)) : nullptr;
}

Ref<PlayerWeaponUpgradeInfo> PlayerSpecialWeaponFirepower::GetNextUpgradeInfo() {
  const int next = GetUpgradeEventHack() + 1;
  // At the top level there is no next one, so the current level's record is returned instead.
  return next_upgrade_info && HasLevel(next) ? Priced(next_upgrade_info, LevelPrice(next)) : GetUpgradeInfo();
}

int PlayerSpecialWeaponFirepower::GetSuitableUpgrade() const {
  return GetSuitableUpgradeForMission(Missions::GetActiveMissionPartData());
}

int PlayerSpecialWeaponFirepower::GetSuitableUpgradeForMission(const MissionPartData* mpd) const {
  if (!mpd) return 0;
  const float most_power = DamageManager::s_player_attack_power_max;
  // A greatest power of 1 would leave `InverseLerp` a range of no width, so this case is decided
  // apart.
  if (most_power == 1) return mpd->enemy_health > 1 ? max_upgrade : 0;
  // With a greatest power of 5, a health of 3 and a `max_upgrade` of 5, the way up is 0.5, which
  // gives 2.5 and is rounded up to level 3.
  return CeilToInt(InverseLerp(1, most_power, mpd->enemy_health) * static_cast<float>(max_upgrade));
}

// The bonus

bool PlayerSpecialWeaponFirepower::CanEarnLevel() const {
  // A bonus ratio of 0.01 or less turns the whole bonus off, even where the counting would use the
  // double ratio.
  return s_firepower_bonus_ratio > 0.01f && upgrade < max_upgrade;
}

void PlayerSpecialWeaponFirepower::AddCollectedCoinsSinceBonusUpgrade(int coins) {
  if (!CanEarnLevel()) return;
  const float ratio = globals::HasHalfCoins() ? s_firepower_bonus_ratio : s_firepower_bonus_ratio_double;
  // Rounded up for each call: a ratio of 0.3 and 7 coins make 2.1, which counts as 3.
  const double counted = std::ceil(ratio * static_cast<float>(coins));
  m_collected_coins_since_bonus_upgrade = ToInt(m_collected_coins_since_bonus_upgrade + counted);
}

bool PlayerSpecialWeaponFirepower::CanSpawnFirepowerBonus(float dist_to_end, float firepower_spawn_dist) {
  if (!CanEarnLevel() || IsLockedByEvent()) return false;
  // Those that are left are spread over the last stretch of the flight.
  const int left = s_firepower_bonus_max_per_mission - s_firepower_bonus_picked_cnt;
  // With two left and a spawn distance of 500, a bonus may appear once less than 1000 remains;
  // after one more pick-up the limit is 500.
  if (left <= 0 || dist_to_end >= static_cast<float>(left) * firepower_spawn_dist) return false;
  const Ref<PlayerWeaponUpgradeInfo> next = GetNextUpgradeInfo();
  return next && m_collected_coins_since_bonus_upgrade >= next->GetPrice();
}

void PlayerSpecialWeaponFirepower::UpgradeWeaponWithBonus(eBonusType picked) {
  if (picked != bonus_type || weapon_type == SW_NONE) return;
  if (IsLockedByEvent()) {
    // Under an imposed level the pick-up costs no coins and does not count towards the mission's
    // limit.
    RaiseBonusLevel();
  } else {
    const Ref<PlayerWeaponUpgradeInfo> next = CanEarnLevel() ? GetNextUpgradeInfo() : nullptr;
    // Coins are spent here and not when the bonus appears, so the price is checked again; a second
    // bonus already in flight could otherwise push the count below zero.
    if (!next || m_collected_coins_since_bonus_upgrade < next->GetPrice()) return;
    // The price is taken before the level rises, since asking for the next record again would
    // reprice this same object.
    m_collected_coins_since_bonus_upgrade -= next->GetPrice();
    ++s_firepower_bonus_picked_cnt;
    AddAmmoOrUpgrade(1);
  }
  // Called for its side effect: it carries a new bonus level into `m_event_upgrade` before the
  // guns are updated.
  GetUpgradeInfo();
  UpdateWeaponByUpgrade();
}

// Saving

void PlayerSpecialWeaponFirepower::SaveState() {
  if (weapon_type == SW_NONE) return;
  if (upgrade > 0) CloudPrefsWrapper::SetInt(ItemName(), upgrade);
  // A count that was spent to nothing must replace the stored one, or it would buy another level after a restart.
  const std::string coins_item = ItemName(kCoinsSuffix);
  if (m_collected_coins_since_bonus_upgrade > 0 || (m_state_loaded && CloudPrefsWrapper::HasKey(coins_item))) {
    CloudPrefsWrapper::SetInt(coins_item, m_collected_coins_since_bonus_upgrade);
  }
}

void PlayerSpecialWeaponFirepower::LoadState() {
  if (weapon_type == SW_NONE) return;
  // Read before the level, because adopting the old level ends in `SaveState`, which would
  // otherwise write 0 over the stored count.
  m_collected_coins_since_bonus_upgrade = CloudPrefsWrapper::GetInt(ItemName(kCoinsSuffix), 0);
  m_state_loaded = true;
  const bool shared = weapon_type == SW_FIREPOWER;
  if (shared && !CloudPrefsWrapper::HasKey(ItemName())) {
    AdoptMainCannonLevel();
  } else {
    upgrade = std::min(max_upgrade, CloudPrefsWrapper::GetInt(ItemName(), m_default_uprade));
  }
  if (shared && upgrade > 0) PlayerInventory::s_played_firepower_shared = 1;
}

void PlayerSpecialWeaponFirepower::AdoptMainCannonLevel() {
  if (!CloudPrefsWrapper::HasKey(kMainCannonItem)) return;
  const MissionPart& unlocked = Missions::s_unlocked_arcade;
  const MissionPart& furthest =
      unlocked.mission_id == MissionId::GAME_COMPLETED ? Missions::s_last_campaign_mission : unlocked;
  upgrade = std::min(max_upgrade, CloudPrefsWrapper::GetInt(kMainCannonItem));
  if (const auto tuning = Missions::GetMissionPartData(furthest.mission_id, furthest.mission_part, eDifficulty::EASY)) {
    // The player gets the better of the two: an old level of 2 rises to 4 if the furthest part
    // calls for 4, while an old 5 stays.
    upgrade = std::max(upgrade, GetSuitableUpgradeForMission(tuning));
  }
  // A level above 0 creates this weapon's own entry, so later loads no longer come here.
  SaveState();
}

}  // namespace vantora
