#pragma once

#include "engine/world/component.h"
#include "game/player/special_weapon_type.h"
#include "game/player/weapon_slot_type.h"
#include "game/progress/ammo_type.h"
#include "game/progress/currency_type.h"

namespace vantora {

class PlayerSpecialWeapon;
class Texture;

/// The stock of one kind of ammunition.
struct AmmoInfo {
  static void Describe(Type<AmmoInfo>& type);

  eAmmoType ammo_type = eAmmoType::SW_NONE_ammo;
  int ammo = 0;
  int max_ammo = 5;
  int m_event_max_ammo = -1;     ///< The playing event's limit; -1 for none.
  int m_event_clamped_ammo = 0;  ///< Set aside while that limit is below the stock.
};

/// What the player owns: balances, experience, ammunition and weapons. It sits on the persistent player.
class PlayerInventory : public Component {
 public:
  static void Describe(Type<PlayerInventory>& type);

  std::vector<AmmoInfo> ammo_info_list;
  Ref<Texture> coin_texture;
  Ref<Texture> gem_texture;
  Ref<Texture> video_ad_texture;

  /// Those under the same root that were active when it was created.
  std::vector<Ref<PlayerSpecialWeapon>> m_weapons_all;

  static constexpr int default_coins = 0;
  static constexpr int default_gems = 5;
  static constexpr float default_xp = 1;
  static constexpr float default_score_mp = 1;
  static constexpr int default_event_points = 0;
  static constexpr float max_rank_number = 20;

  static inline Ref<PlayerInventory> s_instance;
  static inline int s_coins = default_coins;
  static inline int s_gems = default_gems;
  static inline int s_event_points = default_event_points;
  static inline float s_xp = default_xp;  ///< The rank, and the way to the next as its fraction.
  static inline float s_score_mp = default_score_mp;
  static inline int s_played_firepower_shared = 0;
  static inline int s_played_firepower_per_plane = 0;
  static inline int s_locked_airplane_transparent_shop = 1;
  static inline int s_firepower_upgrade_button_new = 1;
  // Of the mission being played.
  static inline int s_revive_ix = 0;
  static inline int s_game_collected_coins = 0;
  static inline int s_game_collected_gems = 0;
  // The remote configuration may replace these.
  static inline float s_xp_progress_calc_offset = -40;
  static inline float s_xp_progress_calc_mp = 120;
  static inline float s_score_mp_calc_offset = 0;
  static inline float s_score_mp_calc_mp = 1;
  static inline float s_score_mp_max = 100;
  static inline int s_rank_reward_gem_repeat = 1;
  static inline int s_rank_reward_gem_inc_after = 10;
  static inline int s_rate_this_app_delay_cnt = 7;
  static inline int s_rate_this_app_repeat_cnt = 5;
  static inline int s_firepower_per_plane_from_settings = 1;

  // Balances. None goes below 0, so whoever sells something checks the price first.

  static int GetCoins() { return s_coins; }
  static int GetGems() { return s_gems; }
  static int GetEventPoints() { return s_event_points; }
  static int GetCurrency(CurrencyType currency);
  /// In memory only; all the others save at once.
  static void AddCoinsInGame(int amount);
  static void AddCoins(int amount);
  static void AddGems(int amount);
  static void AddEventPoints(int amount);
  /// Gold stars come one at a time, whatever the amount, and are never spent.
  static void AddCurrency(CurrencyType currency, int amount);
  static void SaveCoins();
  static void LoadCoins();
  static void LoadGems();
  static void LoadEventPoints();
  static Ref<Texture> GetCurrencyTexture(CurrencyType currency);
  /// What one gem pick-up is worth.
  static int GetGemReward();

  // Experience

  static float GetXP() { return Clamp(s_xp, 1, max_rank_number); }
  static int GetRank() { return FloorToInt(GetXP()); }
  static void AddXP(float points);
  static void AddXPDirectly(float ranks);
  /// Turns the mission's stars into experience, and saves it.
  static void AddMissionXP();
  static void LoadXP();
  static void SaveXP();
  static float GetCurrentRankSliderValue() { return GetXP() - GetRank(); }
  static int GetCurrentRankPoints();
  static int GetNextRankTotalPoints();
  static int GetMaxRankTotalPoints();
  /// Pays for each rank above `last_rank` up to the present one.
  static void AddRankRewards(int last_rank);
  static int GetRankRewardGem(int rank);
  static void UpdateScoreMP() { s_score_mp = 1; }
  static float GetScoreMP() { return s_score_mp; }
  static float CalcScoreMPFromRank(int rank);

  // Revives: these describe the next offer of the mission being played.

  static int GetRevivePrice();
  static bool HasRevive() { return GetRevivePrice() > 0; }
  static int GetRevivesCnt();
  static CurrencyType GetReviveCurrency();
  static int GetReviveVideo();
  static void UseRevive();
  static void UseVideoRevive() { ++s_revive_ix; }

  // Ammunition. Changes wait for `SaveState`.

  int GetAmmo(eAmmoType kind) const;
  int GetMaxAmmo(eAmmoType kind) const;
  int GetEventMaxAmmo(eAmmoType kind) const;
  int GetEventClampedAmmo(eAmmoType kind) const;
  void AddAmmo(eAmmoType kind, int amount);
  void SetEventMaxAmmo(eAmmoType kind, int limit);
  /// Applies the playing event's limits.
  void PrepareEventMaxAmmo();
  void RestoreEventClampedAmmo(eAmmoType kind);
  void RestoreEventClampedAmmo();

  // Weapons

  Ref<PlayerSpecialWeapon> GetWeapon(eSpecialWeaponType type) const;
  Ref<PlayerSpecialWeapon> GetWeapon(eSpecialWeaponType type, eWeaponSlotType slot) const;
  void DeactivateAllWeapons();
  void ClearBonusUpgradesFromWeapons();
  static bool IsUsingFirepowerPerPlane();

  // State

  void LoadState();
  void SaveState();
  void UpdateFromGameData();
  static void OnGameStarted();
  /// For the hub of the menu: does the `LoadState` that is owed, at the first visit or after new configuration.
  static void OnMenuStarted();
  /// Reads all progress again.
  static void CloudPrefsReloaded();

  void OnCreate() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  AmmoInfo* FindAmmo(eAmmoType kind);
  const AmmoInfo* FindAmmo(eAmmoType kind) const;

  bool m_load_owed = true;
};

}  // namespace vantora
