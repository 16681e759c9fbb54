#pragma once

#include "engine/world/component.h"
#include "game/combat/late_rank.h"
#include "game/core/game_enums.h"
#include "game/player/special_weapon_type.h"

namespace vantora {

class ExplosionBase;

/// Throws a bolt at every registered target in range at once. On the player's layer it follows the player.
class DischargeWeapon : public Component {
 public:
  static constexpr int kLateRank = kBeamRank;

  static void Describe(Type<DischargeWeapon>& type);

  Ref<Object> lightning_template;  ///< A bolt along its x axis, copied for each target; required.
  float max_range = 50;
  int max_target_cnt = 10;  ///< With 1 it picks the nearest target, with more the first registered.
  float damage = 1;
  Ref<ExplosionBase> explosion_hit;
  float scale_ratio = 0.0056f;                                        ///< A bolt's x scale for each unit of length.
  eActiveEnemyType target_enemy_type = eActiveEnemyType::AET_PLAYER;  ///< Or AET_ENEMY_ALL.
  float no_target_random_time = 0;  ///< Seconds between the jumps of an idle bolt; 0 shows none.
  bool bullet_prefab = false;       ///< This one stays inert; only copies of it work.

  void OnEnableShooting() { SetEnabled(true); }
  void OnDisableShooting() { SetEnabled(false); }

  void OnCreate() override;
  void OnStart() override;
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 protected:
  /// 0 strikes every frame.
  virtual float StrikeInterval() const = 0;
  virtual void Strike(Object& target, int target_count) = 0;
  virtual Vec3 BoltOrigin() const = 0;

 private:
  void StrikeTargets(int target_count);
  void ShowPreview();
  void ShowIdleBolt();
  void FlashToRandomPoint(Object& bolt);

  std::vector<Ref<Object>> m_lightnings_list;
  std::vector<Ref<Object>> m_targets_list;
  float m_damage_timer = 0;
  float m_random_timer = 0;
  Vec3 m_random_pos;
};

/// Each target takes the whole of `damage` at each strike (each second, if it strikes every frame).
class WeaponDischarge2 : public DischargeWeapon {
 public:
  static void Describe(Type<WeaponDischarge2>& type);

  float damage_delay = 1;  ///< Seconds between strikes; 0 is every frame.

 private:
  float StrikeInterval() const override { return damage_delay; }
  void Strike(Object& target, int target_count) override;
  Vec3 BoltOrigin() const override { return GetObject().Position(); }
};

/// The player's: `damage` is for each second, and the targets share it.
class WeaponDischargePlayer : public DischargeWeapon {
 public:
  static void Describe(Type<WeaponDischargePlayer>& type);

  float damage_repeat_delay = 1;     ///< Seconds between strikes; 0 is every frame.
  float per_target_damage_lerp = 1;  ///< 0 gives each target the whole damage, 1 divides it by their number.
  eSpecialWeaponType stats_weapon_type = eSpecialWeaponType::SW_NONE;

  void OnSetDamagePerSecond(float damage_per_second) { damage = damage_per_second; }
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  float StrikeInterval() const override { return damage_repeat_delay; }
  void Strike(Object& target, int target_count) override;
  Vec3 BoltOrigin() const override { return lightning_template->Position(); }
};

}  // namespace vantora
