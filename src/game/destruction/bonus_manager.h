#pragma once

#include <optional>

#include "engine/world/component.h"
#include "game/destruction/bonus_manager_info.h"
#include "game/destruction/bonus_type.h"

namespace vantora {

/// Decides what destroyed things drop, spreading the mission part's budget over the level. Its z is the level's end.
///
/// The inherited counts are what is left of the budget. Content may set them for a level that is played without a
/// mission part; unset, they are 0.
class BonusManager : public Component, public BonusManagerInfo {
 public:
  static void Describe(Type<BonusManager>& type);
  BonusManager();

  // These two do nothing in a level without a manager.
  static void SpawnBonus(eBonusType bonus, Vec3 position);
  static void SpawnGroundBonus(eBonusType bonus, Vec3 position);
  static void ClearStaticData() { s_instance = nullptr; }

  /// Takes the mission part's budget, and spaces it from `start_z` to the end.
  void Init(float start_z);
  /// Unless the budget is bypassed, the type is only a request, except for coin amounts and gems.
  void SpawnBonus(eBonusType bonus, Vec3 position, bool ground, bool bypass_budget);
  /// BONUS_BOSS_5 or BONUS_BOSS_10.
  void SpawnMultiBonus(eBonusType burst, Vec3 position);
  /// The victory's burst, at the marker or else ahead of the camera. Nothing drops after it.
  void SpawnBossBonus(const Object* marker);
  /// Offers again the upgrades that the player has missed.
  void SpawnReviveBonuses();
  /// The progress through the level, 0..1.
  float GetDistanceFromStartRatio() const;

  void OnBonusSpawnEnable() { m_spawn_enabled = true; }
  void OnBonusSpawnDisable() { m_spawn_enabled = false; }
  /// For boss fights: two more health drops, and only to a player below half health.
  void OnSetSpecialHealthSpawn() { m_special_health_spawn_cnt = 2; }
  void OnResetSpecialHealthSpawn() { m_special_health_spawn_cnt = kNormalHealthRule; }
  void OnSetAutoPickUpTrue();

  void OnCreate() override;

  static inline Ref<BonusManager> s_instance;

 private:
  static constexpr int kNormalHealthRule = -1;

  /// The budget of firepower or of side planes.
  struct Upgrade {
    eBonusType bonus;
    int& count;
    int& missed;
    float spacing;
    bool below_maximum;
  };

  float Remaining() const;
  /// So many no longer fit into the rest of the level at their spacing.
  bool IsDue(float spacing, int count) const { return Remaining() < spacing * static_cast<float>(count); }
  Upgrade Firepower();
  Upgrade SidePlanes();
  bool FirepowerWeaponWantsBonus() const;

  eBonusType Resolve(eBonusType request, bool ground, bool bypass_budget);
  eBonusType ChooseGroundDrop();
  eBonusType ChooseAirDrop();
  bool TakeHealth();
  bool IsOnOffer(const Upgrade& upgrade) const;
  bool TakeUpgrade(const Upgrade& upgrade);
  eBonusType DrawCoin(int& budget, float spacing, bool ground) const;
  void SpawnScattered(eBonusType bonus, Vec3 position, bool bypass_budget);
  void SpawnMixed(int count, Vec3 position, bool bypass_budget);
  void SpawnVictoryPrize(Vec3 position);

  bool m_spawn_enabled = true;
  float m_end_pos_z = 0;
  float m_dist = 0;
  float m_health_spawn_dist = 0;
  float m_weapon_spawn_dist = 0;
  float m_side_planes_spawn_dist = 0;
  float m_coins_spawn_dist = 0;
  float m_ground_coins_spawn_dist = 0;
  float m_firepower_spawn_dist = 0;
  int m_weapon_missed_cnt = 0;
  int m_side_planes_missed_cnt = 0;
  int m_spawned_cnt = 2;  ///< Plain drops bring it down; health waits until it is 1.
  int m_special_health_spawn_cnt = kNormalHealthRule;
};

}  // namespace vantora
