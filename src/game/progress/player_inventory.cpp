/*
 * Keeps the player's balances, rank, ammunition and weapons in memory and moves them between the
 * stores and play. Balances and experience are statics, while ammunition and weapons belong to the
 * object in `s_instance`. New configuration comes in through `UpdateFromGameData`, which loads the
 * state at once in the menu and otherwise leaves it owed to `OnMenuStarted`. Gems and event points
 * are written as they change; ammunition, and coins added in play, wait for a save. An event's
 * limit sets part of the ammunition aside, and both loading and saving count that part in.
 */
#include "game/progress/player_inventory.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/render/texture.h"
#include "engine/world/type.h"
#include "game/combat/damage_manager.h"
#include "game/core/globals.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/destruction/bonus_particler.h"
#include "game/menus/gui_events.h"
#include "game/menus/gui_main_menu.h"
#include "game/online/global_ex.h"
#include "game/online/qyr_ads.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/game_data_wrapper.h"
#include "game/progress/social_player_info.h"
#include "game/progress/stats.h"

namespace vantora {

VANTORA_COMPONENT(PlayerInventory);
VANTORA_CLASS_STATE(PlayerInventory,
                    ClassState::StartingValues(
                        PlayerInventory::s_instance, PlayerInventory::s_coins, PlayerInventory::s_gems,
                        PlayerInventory::s_event_points, PlayerInventory::s_xp, PlayerInventory::s_score_mp,
                        PlayerInventory::s_played_firepower_shared, PlayerInventory::s_played_firepower_per_plane,
                        PlayerInventory::s_locked_airplane_transparent_shop,
                        PlayerInventory::s_firepower_upgrade_button_new, PlayerInventory::s_revive_ix,
                        PlayerInventory::s_game_collected_coins, PlayerInventory::s_game_collected_gems,
                        PlayerInventory::s_xp_progress_calc_offset, PlayerInventory::s_xp_progress_calc_mp,
                        PlayerInventory::s_score_mp_calc_offset, PlayerInventory::s_score_mp_calc_mp,
                        PlayerInventory::s_score_mp_max, PlayerInventory::s_rank_reward_gem_repeat,
                        PlayerInventory::s_rank_reward_gem_inc_after, PlayerInventory::s_rate_this_app_delay_cnt,
                        PlayerInventory::s_rate_this_app_repeat_cnt,
                        PlayerInventory::s_firepower_per_plane_from_settings));

namespace {

using enum CurrencyType;
using enum eAmmoType;

// These keys name values in existing saves. Under a changed key the old value is no longer found,
// and the player falls back to the default.
constexpr char kCoinsKey[] = "player_coins";
constexpr char kGemsKey[] = "player_gems";
constexpr char kEventPointsKey[] = "player_event_points";
constexpr char kFirepowerPerPlaneKey[] = "s_played_firepower_per_plane";
/// In the plain store, and the very key that the profile is loaded from: a mission has no profile to write to.
constexpr char kXPKey[] = "player_xp";
// Distinct from 0, which is a real limit and leaves no ammunition at all.
constexpr int kNoLimit = -1;

// The name of the kind is part of the key, so renaming a kind loses its saved stock.
std::string AmmoKey(eAmmoType kind) { return "plane_v10_" + NameOf(kind); }

/// Neither below 0 nor overflowing.
int Plus(int balance, int amount) { return std::max(0, ToInt(static_cast<double>(balance) + amount)); }

/// The points from this rank to the next.
double PointsOfRank(int rank) {
  // With the starting values -40 and 120, rank 1 takes 80 points to complete and rank 2 takes 200.
  return PlayerInventory::s_xp_progress_calc_offset +
         static_cast<double>(PlayerInventory::s_xp_progress_calc_mp) * rank;
}

// Empty when no mission part is active. The span only views the mission part's list, so take what
// you need from it at once, as `NextRevive` does by copying.
std::span<const ReviveInfo> ReviveOffers() {
  const Ref<MissionPartData> tuning = Missions::GetActiveMissionPartData();
  return tuning ? tuning->revive_list : std::span<const ReviveInfo>();
}

ReviveInfo NextRevive() {
  const std::span<const ReviveInfo> offers = ReviveOffers();
  // A negative index would turn into a huge one here, so the single comparison below covers both
  // ends. Past the last offer the price is 0, which `HasRevive` and `UseRevive` take as no revive.
  const auto index = static_cast<std::size_t>(PlayerInventory::s_revive_ix);
  return index < offers.size() ? offers[index] : ReviveInfo{0, CT_NONE, 0};
}

}  // namespace

// The `m_event_` members are not registered; `SetEventMaxAmmo` fills them during play.
void AmmoInfo::Describe(Type<AmmoInfo>& type) {
  type.Field("ammo_type", &AmmoInfo::ammo_type).Field("ammo", &AmmoInfo::ammo).Field("max_ammo", &AmmoInfo::max_ammo);
}

void PlayerInventory::Describe(Type<PlayerInventory>& type) {
  type.Field("ammo_info_list", &PlayerInventory::ammo_info_list)
      .Field("coin_texture", &PlayerInventory::coin_texture)
      .Field("gem_texture", &PlayerInventory::gem_texture)
      .Field("video_ad_texture", &PlayerInventory::video_ad_texture)
      .Static("s_coins", &s_coins)
      .Static("s_gems", &s_gems)
      .Static("s_event_points", &s_event_points)
      .Static("s_xp", &s_xp)
      .Static("s_revive_ix", &s_revive_ix)
      .Static("s_game_collected_coins", &s_game_collected_coins)
      .Static("s_game_collected_gems", &s_game_collected_gems);
}

// Balances

int PlayerInventory::GetCurrency(CurrencyType currency) {
  switch (currency) {
    case CT_COINS: return s_coins;
    case CT_GEMS: return s_gems;
    case CT_EVENT_POINTS: return s_event_points;
    // Gold stars have no balance here: they are counted in the global statistics.
    case CT_GOLD_STAR: return Stats::GetGlobalStats()->GetValue(eEnemyType::GOLD_STAR);
    default: return 0;
  }
}

// The coins stay unsaved until `SaveCoins` or `SaveState`. A `LoadCoins` in between replaces them
// with the stored number.
void PlayerInventory::AddCoinsInGame(int amount) { s_coins = Plus(s_coins, amount); }

void PlayerInventory::AddCoins(int amount) {
  AddCoinsInGame(amount);
  SaveCoins();
}

void PlayerInventory::AddGems(int amount) {
  s_gems = Plus(s_gems, amount);
  CloudPrefsWrapper::SetInt(kGemsKey, s_gems);
}

void PlayerInventory::AddEventPoints(int amount) {
  s_event_points = Plus(s_event_points, amount);
  CloudPrefsWrapper::SetInt(kEventPointsKey, s_event_points);
}

void PlayerInventory::AddCurrency(CurrencyType currency, int amount) {
  switch (currency) {
    case CT_COINS: return AddCoins(amount);
    case CT_GEMS: return AddGems(amount);
    case CT_EVENT_POINTS: return AddEventPoints(amount);
    case CT_GOLD_STAR:
      // An amount of 1 or of 5 adds one star. A negative amount takes none away, though the
      // statistics are still saved.
      if (amount >= 0) Stats::AddStats(eEnemyType::GOLD_STAR);
      return Stats::SaveGlobalStats();
    default: return;
  }
}

void PlayerInventory::SaveCoins() { CloudPrefsWrapper::SetInt(kCoinsKey, s_coins); }

void PlayerInventory::LoadCoins() { s_coins = std::max(0, CloudPrefsWrapper::GetInt(kCoinsKey, default_coins)); }

void PlayerInventory::LoadGems() { s_gems = CloudPrefsWrapper::GetInt(kGemsKey, default_gems); }

void PlayerInventory::LoadEventPoints() {
  s_event_points = CloudPrefsWrapper::GetInt(kEventPointsKey, default_event_points);
}

Ref<Texture> PlayerInventory::GetCurrencyTexture(CurrencyType currency) {
  // Without an inventory object there are no textures, so callers must cope with null, as they
  // must for event points and gold stars.
  if (!s_instance) return nullptr;
  switch (currency) {
    case CT_COINS: return s_instance->coin_texture;
    case CT_GEMS: return s_instance->gem_texture;
    case CT_VIDEO_AD: return s_instance->video_ad_texture;
    default: return nullptr;
  }
}

int PlayerInventory::GetGemReward() { return globals::HasHalfCoins() ? 1 : 2; }

// Experience

void PlayerInventory::AddXP(float points) {
  // Points are spent rank by rank, since each rank costs more than the last with the starting
  // values. From 1.5, 100 points first pay the 40 missing of rank 1's 80; the other 60 are 0.3 of
  // rank 2's 200, giving 2.3. At the highest rank the loop ends and what is left is dropped.
  // Nothing is saved here: the caller follows up with `SaveXP`.
  while (s_xp < max_rank_number) {
    const int next_rank = GetRank() + 1;
    const auto rank_points = static_cast<float>(PointsOfRank(GetRank()));
    const float missing = rank_points * (next_rank - GetXP());
    // Points that exactly match what is missing also end here, and the fraction then completes the
    // rank. The floor of 1 keeps a configured cost of 0 from dividing by zero.
    if (!(points > missing)) return AddXPDirectly(points / std::max(1.f, rank_points));
    points -= missing;
    s_xp = static_cast<float>(next_rank);
  }
}

// Takes ranks, not points: 1 is a whole rank and 0.5 half the way to the next.
void PlayerInventory::AddXPDirectly(float ranks) { s_xp = Clamp(GetXP() + ranks, 1, max_rank_number); }

void PlayerInventory::AddMissionXP() {
  // Each star is worth one point.
  const int stars = Stats::GetLevelStats()->GetValue(eEnemyType::STARS);
  if (stars <= 0) return;
  AddXP(static_cast<float>(stars));
  SaveXP();
}

void PlayerInventory::LoadXP() {
  // The online profile, where there is one, wins over the stored number.
  s_xp = GlobalEx::player ? GlobalEx::player->XP : Stores::Plain().GetFloat(kXPKey, default_xp);
}

void PlayerInventory::SaveXP() {
  // Written even when there is a profile, so that the number is there when the next start has
  // none.
  Stores::Plain().SetFloat(kXPKey, s_xp);
  const std::shared_ptr<SocialPlayerInfo>& profile = GlobalEx::player;
  // An unchanged number must not mark the profile as unsaved and cause a needless upload.
  if (!profile || profile->XP == s_xp) return;
  profile->XP = s_xp;
  profile->Uploaded = profile->Saved = false;
  // An upload already under way may carry the old number, so another is asked for after it.
  profile->UploadAgain |= profile->Uploading;
}

int PlayerInventory::GetCurrentRankPoints() {
  // At 2.25 this is a quarter of rank 2's 200 points, so 50.
  return RoundToInt(GetCurrentRankSliderValue() * PointsOfRank(GetRank()));
}

int PlayerInventory::GetNextRankTotalPoints() { return RoundToInt(PointsOfRank(GetRank())); }

// The cost of the step that led to the present rank. At rank 20, which has no next step, that is
// 19 * 120 - 40 = 2240 with the starting values.
int PlayerInventory::GetMaxRankTotalPoints() { return RoundToInt(PointsOfRank(GetRank() - 1)); }

void PlayerInventory::AddRankRewards(int last_rank) {
  // From 3 to a present rank of 5, ranks 4 and 5 are paid. Nothing records the payment, so the
  // caller must move its own last rank on, or the same ranks are paid again.
  for (int rank = last_rank + 1; rank <= GetRank(); ++rank) {
    if (const int gems = GetRankRewardGem(rank)) AddGems(gems);
  }
  UpdateScoreMP();
}

int PlayerInventory::GetRankRewardGem(int rank) {
  // A repeat of 0 turns the rewards off, and testing it first avoids a remainder by zero. With a
  // repeat of 5, ranks 5, 10, 15 and 20 pay.
  if (s_rank_reward_gem_repeat == 0 || rank % s_rank_reward_gem_repeat != 0) return 0;
  // With the starting 10, ranks up to 10 pay 1 gem and ranks 11 to 20 pay 2, because (10 - 1) / 10
  // is 0 and (11 - 1) / 10 is 1. A 0 here means a flat 1 gem.
  return s_rank_reward_gem_inc_after == 0 ? 1 : 1 + std::max(0, (rank - 1) / s_rank_reward_gem_inc_after);
}

float PlayerInventory::CalcScoreMPFromRank(int rank) {
  return Clamp(s_score_mp_calc_offset + s_score_mp_calc_mp * rank, 1, s_score_mp_max);
}

// Revives

int PlayerInventory::GetRevivePrice() { return NextRevive().price; }

// Counts the priced offers of the whole mission part, so the number does not shrink as revives are
// used.
int PlayerInventory::GetRevivesCnt() {
  return static_cast<int>(
      std::ranges::count_if(ReviveOffers(), [](const ReviveInfo& offer) { return offer.price > 0; }));
}

CurrencyType PlayerInventory::GetReviveCurrency() { return NextRevive().currency; }

int PlayerInventory::GetReviveVideo() {
  // An offer's video counts only while a rewarded ad is ready to be shown.
  return QyrAds::HasAds() && QyrAds::IsRewardedAdVictoryLoaded() ? NextRevive().video_ad : 0;
}

void PlayerInventory::UseRevive() {
  const ReviveInfo offer = NextRevive();
  // With no priced offer nothing is charged and the index stays where it is.
  if (offer.price == 0) return;
  AddCurrency(offer.currency, -offer.price);
  // Moves on to the next offer, so the next revive may have another price and currency.
  ++s_revive_ix;
}

// Ammunition

const AmmoInfo* PlayerInventory::FindAmmo(eAmmoType kind) const {
  const auto found = std::ranges::find(ammo_info_list, kind, &AmmoInfo::ammo_type);
  return found != ammo_info_list.end() ? &*found : nullptr;
}

AmmoInfo* PlayerInventory::FindAmmo(eAmmoType kind) {
  // Shares the search above. Removing the const is allowed because this object is not const here.
  return const_cast<AmmoInfo*>(std::as_const(*this).FindAmmo(kind));
}

int PlayerInventory::GetAmmo(eAmmoType kind) const {
  const AmmoInfo* info = FindAmmo(kind);
  return info ? info->ammo : 0;
}

int PlayerInventory::GetMaxAmmo(eAmmoType kind) const {
  const AmmoInfo* info = FindAmmo(kind);
  return info ? info->max_ammo : 0;
}

int PlayerInventory::GetEventMaxAmmo(eAmmoType kind) const {
  const AmmoInfo* info = FindAmmo(kind);
  // A limit of 0 counts as a limit; only -1 falls back to the ordinary maximum.
  return info && info->m_event_max_ammo != kNoLimit ? info->m_event_max_ammo : GetMaxAmmo(kind);
}

int PlayerInventory::GetEventClampedAmmo(eAmmoType kind) const {
  const AmmoInfo* info = FindAmmo(kind);
  return info ? info->m_event_clamped_ammo : 0;
}

void PlayerInventory::AddAmmo(eAmmoType kind, int amount) {
  // The last event's limit is still set in the menu, where it must not cut the stock.
  const int limit = Missions::s_main_menu_loaded ? GetMaxAmmo(kind) : GetEventMaxAmmo(kind);
  // With a limit of 3, a stock of 2 and 5 more gives 3, and the surplus is lost rather than set
  // aside.
  if (AmmoInfo* info = FindAmmo(kind)) info->ammo = Clamp(Plus(info->ammo, amount), 0, limit);
}

void PlayerInventory::SetEventMaxAmmo(eAmmoType kind, int limit) {
  AmmoInfo* info = FindAmmo(kind);
  if (!info) return;
  // The new limit has to start from the whole stock. Without this, a second call would overwrite
  // the part set aside by the first, and that ammunition would be gone.
  RestoreEventClampedAmmo(kind);
  // Any limit below -1 becomes -1, and none exceeds the ordinary maximum.
  info->m_event_max_ammo = Clamp(limit, kNoLimit, info->max_ammo);
  if (info->m_event_max_ammo == kNoLimit || info->ammo <= info->m_event_max_ammo) return;
  // A stock of 4 under a limit of 1 leaves 1 to use and sets 3 aside. The sum of the two stays the
  // player's real stock.
  info->m_event_clamped_ammo = info->ammo - info->m_event_max_ammo;
  info->ammo = info->m_event_max_ammo;
}

void PlayerInventory::PrepareEventMaxAmmo() {
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  // A ban on special weapons overrides the event's own numbers. With no event the limit is lifted,
  // which also gives back what an earlier one set aside.
  const bool forbidden = Achievements::HasPlayingEventFlag(EventFlag::EF_NO_SPECIAL_WEAPONS);
  SetEventMaxAmmo(SW_TAIL_GUNNER_ammo, forbidden ? 0 : event ? event->GetTailGunnerMaxAmmo() : kNoLimit);
  SetEventMaxAmmo(SW_SUPER_CANNON_ammo, forbidden ? 0 : event ? event->GetSpecialWeaponMaxAmmo() : kNoLimit);
}

void PlayerInventory::RestoreEventClampedAmmo(eAmmoType kind) {
  // The part set aside is zeroed as it is added, so a repeated call adds nothing. The limit itself
  // stays set.
  if (AmmoInfo* info = FindAmmo(kind)) info->ammo += std::exchange(info->m_event_clamped_ammo, 0);
}

void PlayerInventory::RestoreEventClampedAmmo() {
  RestoreEventClampedAmmo(SW_TAIL_GUNNER_ammo);
  RestoreEventClampedAmmo(SW_SUPER_CANNON_ammo);
}

// Weapons

Ref<PlayerSpecialWeapon> PlayerInventory::GetWeapon(eSpecialWeaponType type) const {
  // The first match wins, whatever its slot; use the overload with a slot where that matters.
  for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons_all) {
    if (weapon->weapon_type == type) return weapon;
  }
  return nullptr;
}

Ref<PlayerSpecialWeapon> PlayerInventory::GetWeapon(eSpecialWeaponType type, eWeaponSlotType slot) const {
  for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons_all) {
    if (weapon->weapon_type == type && weapon->slot_type == slot) return weapon;
  }
  return nullptr;
}

void PlayerInventory::DeactivateAllWeapons() {
  for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons_all) weapon->DeactivateWeapon();
}

void PlayerInventory::ClearBonusUpgradesFromWeapons() {
  for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons_all) weapon->ClearBonusUpgrades();
}

bool PlayerInventory::IsUsingFirepowerPerPlane() {
  // The choice sticks: once `SaveState` has set the per-plane flag, turning the setting off no
  // longer changes the answer.
  return (s_firepower_per_plane_from_settings != 0 && s_played_firepower_shared == 0) ||
         s_played_firepower_per_plane != 0;
}

// State

void PlayerInventory::LoadState() {
  // Cleared here, so that any way of loading settles the debt and `OnMenuStarted` does not load
  // again.
  m_load_owed = false;
  s_played_firepower_per_plane = CloudPrefsWrapper::GetInt(kFirepowerPerPlaneKey);
  for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons_all) weapon->LoadState();
  for (AmmoInfo& info : ammo_info_list) {
    // What is stored includes what was set aside.
    info.ammo = CloudPrefsWrapper::GetInt(AmmoKey(info.ammo_type));
    // The old part is zeroed first, or `SetEventMaxAmmo` would add it to a total that already
    // contains it. A stored 4 under a limit of 1 becomes 1 in use and 3 aside again.
    if (std::exchange(info.m_event_clamped_ammo, 0) > 0) SetEventMaxAmmo(info.ammo_type, info.m_event_max_ammo);
  }
  LoadCoins();
  LoadXP();
  LoadGems();
  LoadEventPoints();
  UpdateScoreMP();
}

void PlayerInventory::SaveState() {
  // Must come before the write below, so that the choice is stored in the same save.
  if (s_firepower_per_plane_from_settings != 0 && s_played_firepower_shared == 0) s_played_firepower_per_plane = 1;
  CloudPrefsWrapper::SetInt(kFirepowerPerPlaneKey, s_played_firepower_per_plane);
  for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons_all) weapon->SaveState();
  for (const AmmoInfo& info : ammo_info_list) {
    // Stores the whole stock, so leaving the game during an event costs no ammunition.
    CloudPrefsWrapper::SetInt(AmmoKey(info.ammo_type), info.ammo + info.m_event_clamped_ammo);
  }
  // Gems and event points were written when they changed, and experience has `SaveXP`.
  SaveCoins();
}

void PlayerInventory::UpdateFromGameData() {
  GameDataWrapper::Tune("s_firepower_per_plane", s_firepower_per_plane_from_settings);
  for (const Ref<PlayerSpecialWeapon>& weapon : m_weapons_all) {
    // A weapon without an item in the configuration keeps its present values.
    if (const GameDataItem* item = GameDataWrapper::GetItem(NameOf(weapon->weapon_type))) weapon->Deserialize(*item);
  }
  GameDataWrapper::Tune("s_xp_progress_calc_offset", s_xp_progress_calc_offset);
  GameDataWrapper::Tune("s_xp_progress_calc_mp", s_xp_progress_calc_mp);
  GameDataWrapper::Tune("s_score_mp_calc_offset", s_score_mp_calc_offset);
  GameDataWrapper::Tune("s_score_mp_calc_mp", s_score_mp_calc_mp);
  GameDataWrapper::Tune("s_score_mp_max", s_score_mp_max);
  GameDataWrapper::Tune("s_rank_reward_gem_repeat", s_rank_reward_gem_repeat);
  GameDataWrapper::Tune("s_rank_reward_gem_inc_after", s_rank_reward_gem_inc_after);
  GameDataWrapper::Tune("s_rate_this_app_delay_cnt", s_rate_this_app_delay_cnt);
  GameDataWrapper::Tune("s_rate_this_app_repeat_cnt", s_rate_this_app_repeat_cnt);
  DamageManager::UpdateFromGameData();
  BonusParticler::UpdateFromGameData();
  PlayerSpecialWeapon::UpdateFromGameData();
  UpdateScoreMP();

  // In a mission, loading would drop the coins that are not saved yet.
  m_load_owed = true;
  // In the menu the load happens now and clears the flag; anywhere else the flag waits for
  // `OnMenuStarted`.
  if (GuiMainMenu::s_initialized && Missions::s_main_menu_loaded) LoadState();
}

void PlayerInventory::OnMenuStarted() {
  if (!s_instance || !s_instance->m_load_owed) return;
  // The cached configuration was handed out at boot, before the player and the store existed.
  if (Missions::s_instance) Missions::s_instance->UpdateFromGameData();
  // Tested again because the call above may already have led to a load.
  if (s_instance->m_load_owed) s_instance->LoadState();
}

void PlayerInventory::OnGameStarted() {
  // A new mission starts again at the first revive offer, with nothing collected.
  s_revive_ix = s_game_collected_coins = s_game_collected_gems = 0;
  // Starting a mission of an event earns one event point, saved at once.
  if (Achievements::s_event_playing) AddCurrency(CT_EVENT_POINTS, 1);
}

void PlayerInventory::CloudPrefsReloaded() {
  Missions::LoadLastPlayedMissionPart();
  Reward::LoadPersistentRewardsState();
  if (s_instance) s_instance->LoadState();
  Stats::GetGlobalStats()->LoadStats();
  Achievements::LoadAchievementsState();
  Achievements::UpdateAchNotifNumber();
  // Has to follow `LoadState`, since `GetRank` works from the experience loaded there. The screens
  // are redrawn last, to show the new numbers.
  GuiMainMenu::s_last_rank = GetRank();
  GuiEvents::UpdateGuiAllStatic();
  GuiMainMenu::UpdateGuiStatic();
}

void PlayerInventory::OnCreate() {
  // The first object stays the instance; a later one does not replace it.
  if (!s_instance) s_instance = this;
  Reward::LoadPersistentRewardsState();
  m_weapons_all = GetObject().Root().GetAllInTree<PlayerSpecialWeapon>();
  CloudPrefsWrapper::CloudDataReloaded.Listen(this, CloudPrefsReloaded);
}

void PlayerInventory::CheckContent(std::vector<std::string>& problems) const {
  for (const eAmmoType kind : {SW_SUPER_CANNON_ammo, SW_TAIL_GUNNER_ammo}) {
    // The ammunition methods quietly do nothing for a kind that is not listed, so a missing entry
    // has to be reported here.
    if (!FindAmmo(kind)) problems.push_back("ammo_info_list lacks " + NameOf(kind));
  }
}

}  // namespace vantora
