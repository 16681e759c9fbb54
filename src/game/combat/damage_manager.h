#pragma once

namespace vantora {

template <class T>
class Type;

/// The damage model: how the plane's firepower level measures up to the enemies of the mission part. Dealers send raw
/// damage, and receivers scale it by these multipliers. Nothing here is reset between scenes.
class DamageManager {
 public:
  static void Describe(Type<DamageManager>& type);

  /// Works out every multiplier for the flown plane and the active mission part. A new game also forgets the progress
  /// through chained parts.
  static void Init(bool started_new_game = false);
  static void CalcAirplaneArmorAndAttackPower();
  static void CalcPlayerArmorAndAttackPower(float enemy_attack_power, float enemy_health);
  static void CalcDynamicHealthMP();
  /// Lets the enemies grow stronger along the level, in mission parts that ask for it.
  static void UpdateDynamicHealth();
  static void FinishedMultiMission();
  static void UpdateFromGameData();

  // Results
  static inline float s_player_attack_power_mp = 1;  ///< On damage to enemies.
  static inline float s_enemy_attack_power_mp = 1;   ///< On damage to the player.
  static inline float s_super_weapon_damage_per_second = 15;
  static inline float s_boss_health_mp = 1;
  static inline float s_boss_bomb_damage_mp = 0.33f;
  /// 0: enemy planes hold fire. 1: spawners use their easy shot count. 2: only those that aim at the player do.
  static inline int s_planes_shoots_cnt = 1;

  /// Set only while the blast of a player's bomb delivers its damage.
  static inline bool s_is_player_bomb_damage = false;

  // Tuning
  static inline float s_player_cannon_firerate = 5;  ///< The main gun's damage a second, the unit of all other damage.
  static inline float s_super_weapon_damage_to_canon_ratio = 3;
  static inline float s_player_bomb_damage_mp = 1;
  static inline float s_boss_bomb_damage_mp_default = 0.33f;
  static inline float s_wingmans_damage_ratio = 0.5f;
  static inline float s_player_attack_power_max = 26;  ///< The level of a plane with full firepower.
  static inline float s_player_attack_power_price_pow = 1.15f;
  // The two curves: a plane that is outclassed sinks towards `lower_a`, a superior one rises towards `higher_a`.
  static inline float s_player_attack_power_eq_lower_a = 0.25f;
  static inline float s_player_attack_power_eq_lower_pow = 1.7f;
  static inline float s_player_attack_power_eq_higher_a = 1.5f;
  static inline float s_player_attack_power_eq_higher_pow = 0.42f;
  static inline float s_player_armor_eq_lower_a = 0.25f;
  static inline float s_player_armor_eq_lower_pow = 1.7f;
  static inline float s_player_armor_eq_higher_a = 1.5f;
  static inline float s_player_armor_eq_higher_pow = 0.42f;

  // Working values
  static inline float s_airplane_armor = 1;
  static inline float s_airplane_attack_power = 1;
  static inline float s_player_armor_start = 1;
  static inline float s_player_armor_mp = 1;
  static inline float s_player_attack_power_start = 1;
  static inline float s_enemy_attack_power_mp_start = 1;
  static inline float s_event_enemy_attack_power_mp = 1;
  static inline float s_event_enemy_health_mp = 1;
  static inline float s_dynamic_enemy_health = 1;
  static inline float s_dynamic_enemy_health_start = 0;
  static inline float s_dynamic_enemy_health_inc = 0;
  static inline float s_dynamic_enemy_attack_power = 1;
  static inline float s_dynamic_enemy_attack_power_start = 0;
  static inline float s_dynamic_enemy_attack_power_inc = 0;
  static inline float s_multi_missions_ratio = 0;  ///< Finished chained parts, plus the progress through this one.
  static inline int s_multi_missions_cnt = 0;
};

}  // namespace vantora
