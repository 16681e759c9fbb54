/*
 * Turns the gap between the plane's level and the enemies' level into the two multipliers that
 * receivers apply to damage. Init runs the chain: the plane's level from its firepower upgrade,
 * then the tuning of the active mission part, then the curves. In parts whose enemies grow,
 * UpdateDynamicHealth repeats the last step as the plane advances. Everything is static and
 * shared, so the order of these steps matters: the curves read what the earlier ones stored.
 */
#include "game/combat/damage_manager.h"

#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/destruction/bonus_manager.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/game_data_wrapper.h"

namespace vantora {

namespace {

// These two are divisors in CalcPlayerArmorAndAttackPower, so they must stay above zero.
constexpr float kMinEventMultiplier = 0.01f;
// Bounds the damage to the player too: its multiplier is 1 / armor, so at most 100.
constexpr float kMinArmor = 0.01f;
constexpr float kMinAttackPower = 0.1f;
/// Enemies that grow along a level never start further than this below the plane, or end further above the best one.
constexpr float kLevelMargin = 2;
constexpr float kProgressStep = 0.01f;

/// What a lead of so many levels is worth: 1 when there is none.
float Advantage(float lead, float lower_a, float lower_pow, float higher_a, float higher_pow) {
  // With the default curve a lead of 1 gives 1.5 * (1 - 0.42^2), about 1.24. A very small lead
  // would come out below 1 (about 0.87 near zero), hence the floor.
  if (lead > 0) return std::max(higher_a * (1 - std::pow(higher_pow, lead + 1)), 1.f);
  // Here the lead is zero or negative. With the defaults -1 gives 1 - 0.75 * (1 - 1 / 1.7), about
  // 0.69, and a growing deficit approaches lower_a without reaching it.
  return 1 - (1 - lower_a) * (1 - std::pow(lower_pow, lead));
}

/// -1 unless an event forces one.
int ForcedFirepower() { return Achievements::s_event_playing ? Achievements::s_event_playing->GetFirepower() : -1; }

}  // namespace

VANTORA_STATICS(DamageManager);
VANTORA_CLASS_STATE(DamageManager,
                    ClassState::StartingValues(
                        DamageManager::s_player_attack_power_mp, DamageManager::s_enemy_attack_power_mp,
                        DamageManager::s_super_weapon_damage_per_second, DamageManager::s_boss_health_mp,
                        DamageManager::s_boss_bomb_damage_mp, DamageManager::s_planes_shoots_cnt,
                        DamageManager::s_is_player_bomb_damage, DamageManager::s_player_cannon_firerate,
                        DamageManager::s_super_weapon_damage_to_canon_ratio, DamageManager::s_player_bomb_damage_mp,
                        DamageManager::s_boss_bomb_damage_mp_default, DamageManager::s_wingmans_damage_ratio,
                        DamageManager::s_player_attack_power_max, DamageManager::s_player_attack_power_price_pow,
                        DamageManager::s_player_attack_power_eq_lower_a,
                        DamageManager::s_player_attack_power_eq_lower_pow,
                        DamageManager::s_player_attack_power_eq_higher_a,
                        DamageManager::s_player_attack_power_eq_higher_pow, DamageManager::s_player_armor_eq_lower_a,
                        DamageManager::s_player_armor_eq_lower_pow, DamageManager::s_player_armor_eq_higher_a,
                        DamageManager::s_player_armor_eq_higher_pow, DamageManager::s_airplane_armor,
                        DamageManager::s_airplane_attack_power, DamageManager::s_player_armor_start,
                        DamageManager::s_player_armor_mp, DamageManager::s_player_attack_power_start,
                        DamageManager::s_enemy_attack_power_mp_start, DamageManager::s_event_enemy_attack_power_mp,
                        DamageManager::s_event_enemy_health_mp, DamageManager::s_dynamic_enemy_health,
                        DamageManager::s_dynamic_enemy_health_start, DamageManager::s_dynamic_enemy_health_inc,
                        DamageManager::s_dynamic_enemy_attack_power, DamageManager::s_dynamic_enemy_attack_power_start,
                        DamageManager::s_dynamic_enemy_attack_power_inc, DamageManager::s_multi_missions_ratio,
                        DamageManager::s_multi_missions_cnt));

void DamageManager::Describe(Type<DamageManager>& type) {
  type.Static("s_player_attack_power_mp", &s_player_attack_power_mp)
      .Static("s_enemy_attack_power_mp", &s_enemy_attack_power_mp)
      .Static("s_airplane_attack_power", &s_airplane_attack_power)
      .Static("s_dynamic_enemy_health", &s_dynamic_enemy_health)
      .Static("s_dynamic_enemy_attack_power", &s_dynamic_enemy_attack_power)
      .Static("s_boss_health_mp", &s_boss_health_mp)
      .Static("s_planes_shoots_cnt", &s_planes_shoots_cnt)
      .Static("s_multi_missions_cnt", &s_multi_missions_cnt);
}

void DamageManager::Init(bool started_new_game) {
  // Neutral values first: the early returns below and in CalcAirplaneArmorAndAttackPower leave
  // them standing.
  s_player_attack_power_mp = s_player_attack_power_start = s_airplane_attack_power = 1;
  s_player_armor_mp = s_player_armor_start = s_airplane_armor = 1;
  s_enemy_attack_power_mp = s_enemy_attack_power_mp_start = 1;
  s_dynamic_enemy_health = s_dynamic_enemy_attack_power = 1;
  // Zero increments also switch UpdateDynamicHealth off until a part with growing enemies sets
  // them again.
  s_dynamic_enemy_health_start = s_dynamic_enemy_health_inc = 0;
  s_dynamic_enemy_attack_power_start = s_dynamic_enemy_attack_power_inc = 0;
  s_super_weapon_damage_per_second = s_super_weapon_damage_to_canon_ratio * s_player_cannon_firerate;
  s_is_player_bomb_damage = false;
  // Otherwise the progress through chained parts is kept, and the enemies of the next part carry
  // on from the strength reached.
  if (started_new_game) {
    s_multi_missions_ratio = 0;
    s_multi_missions_cnt = 0;
  }
  // Has to come before the curves, which compare these levels with those of the enemies.
  CalcAirplaneArmorAndAttackPower();

  // Stands in when no mission part is active, so the settings below still get defined values.
  static const MissionTuning kNeutral;
  const Ref<MissionPartData> part = Missions::GetActiveMissionPartData();
  const MissionTuning& tuning = part ? *part : kNeutral;
  s_event_enemy_attack_power_mp = std::max(tuning.event_enemy_attack_power_mp, kMinEventMultiplier);
  s_event_enemy_health_mp = std::max(tuning.event_enemy_health_mp, kMinEventMultiplier);
  s_planes_shoots_cnt = tuning.planes_shoots_cnt;
  s_boss_health_mp = tuning.boss_health_mp;
  // A value below -0.9, such as -1, asks for the default. Zero is a real setting and is kept.
  s_boss_bomb_damage_mp =
      tuning.boss_bomb_damage_mp < -0.9f ? s_boss_bomb_damage_mp_default : tuning.boss_bomb_damage_mp;
  if (!part) return;

  // Enemies of constant strength: one calculation holds for the whole part.
  if (tuning.enemy_health_inc == 0 && tuning.enemy_attack_power_inc == 0) {
    CalcPlayerArmorAndAttackPower(tuning.enemy_attack_power, tuning.enemy_health);
    return;
  }
  s_dynamic_enemy_health_start = tuning.enemy_health;
  s_dynamic_enemy_health_inc = tuning.enemy_health_inc;
  s_dynamic_enemy_attack_power_start = tuning.enemy_attack_power;
  s_dynamic_enemy_attack_power_inc = tuning.enemy_attack_power_inc;
  // Needs the four values above and the event multipliers, all stored by now.
  CalcDynamicHealthMP();
}

void DamageManager::CalcAirplaneArmorAndAttackPower() {
  const Ref<PlayerPlaneModel> plane =
      player_controller::s_instance ? player_controller::s_instance->GetActivePlaneModel() : nullptr;
  const Ref<PlayerSpecialWeapon> firepower = plane ? plane->GetFirepowerWeapon() : nullptr;
  // Without a plane or an upgradable weapon the levels stay as they were, which after the reset in
  // Init is 1. The test also keeps zero out of the division below.
  if (!firepower || firepower->max_upgrade < 1) return;
  firepower->GetUpgradeInfo();  // Refreshes the level that an event forces.
  const float level = static_cast<float>(firepower->GetUpgradeEventHack()) / static_cast<float>(firepower->max_upgrade);
  // One upgrade drives both levels: with a maximum of 26, a half upgraded weapon gives 1 + 0.5 *
  // 25 = 13.5.
  s_airplane_armor = s_airplane_attack_power = Lerp(1.f, s_player_attack_power_max, level);
}

// Rates the plane twice, armor against enemy attack power and attack power against enemy health.
// The event multipliers are applied after the curves, and the clamps come last, so an event that
// weakens the enemies cannot lift the plane above `higher_a`.
void DamageManager::CalcPlayerArmorAndAttackPower(float enemy_attack_power, float enemy_health) {
  const float armor = Advantage(s_airplane_armor - enemy_attack_power, s_player_armor_eq_lower_a,
                                s_player_armor_eq_lower_pow, s_player_armor_eq_higher_a, s_player_armor_eq_higher_pow);
  s_player_armor_mp = s_player_armor_start =
      Clamp(armor / s_event_enemy_attack_power_mp, kMinArmor, s_player_armor_eq_higher_a);
  // The inverse of armor: a plane one level behind has about 0.69, so enemy damage is multiplied
  // by about 1.45. An event attack multiplier of 2 halves the armor and doubles that to about
  // 2.89.
  s_enemy_attack_power_mp = s_enemy_attack_power_mp_start = 1 / s_player_armor_mp;

  float attack = Advantage(s_airplane_attack_power - enemy_health, s_player_attack_power_eq_lower_a,
                           s_player_attack_power_eq_lower_pow, s_player_attack_power_eq_higher_a,
                           s_player_attack_power_eq_higher_pow);
  // An event that forces firepower 0 ignores the level gap here, though its enemy health
  // multiplier still counts. The -1 for no event must not match.
  if (ForcedFirepower() == 0) attack = 1;
  s_player_attack_power_mp = s_player_attack_power_start =
      Clamp(attack / s_event_enemy_health_mp, kMinAttackPower, s_player_attack_power_eq_higher_a);
}

void DamageManager::CalcDynamicHealthMP() {
  float attack_start = s_dynamic_enemy_attack_power_start;
  float health_start = s_dynamic_enemy_health_start;
  // True without an event (-1) and for a forced level of 0. A forced level of 1 or more keeps the
  // starting values of the mission part.
  if (ForcedFirepower() < 1) {
    // Limits the plane's lead at the start to 2 levels. A plane of level 10 in a part that starts
    // at 4 meets enemies of level 8.
    attack_start = std::max(attack_start, s_airplane_armor - kLevelMargin);
    health_start = std::max(health_start, s_airplane_attack_power - kLevelMargin);
  }
  // The ratio counts whole parts: at 1.5 with an increment of 2, enemies stand 3 levels above
  // their start.
  s_dynamic_enemy_attack_power = attack_start + s_multi_missions_ratio * s_dynamic_enemy_attack_power_inc;
  s_dynamic_enemy_health = health_start + s_multi_missions_ratio * s_dynamic_enemy_health_inc;
  // Only health is capped, at 28 by default, and only for the curve; the stored value keeps
  // growing. A plane of level 26 is then at most 2 levels behind on attack, a multiplier of about
  // 0.51.
  CalcPlayerArmorAndAttackPower(s_dynamic_enemy_attack_power,
                                std::min(s_dynamic_enemy_health, s_player_attack_power_max + kLevelMargin));
}

void DamageManager::UpdateDynamicHealth() {
  if (s_dynamic_enemy_health_inc == 0 && s_dynamic_enemy_attack_power_inc == 0) return;
  if (!BonusManager::s_instance) return;
  // With 2 parts finished and 35% of this one flown, progress is 2.35.
  const float progress =
      BonusManager::s_instance->GetDistanceFromStartRatio() + static_cast<float>(s_multi_missions_cnt);
  // Skips the power functions until progress has risen by more than a hundredth. It also ignores a
  // fall in progress, so enemies do not weaken if the distance ratio drops.
  if (progress - s_multi_missions_ratio <= kProgressStep) return;
  s_multi_missions_ratio = progress;
  CalcDynamicHealthMP();
}

// Rounds the ratio to the new count, so a part left at 1.97 continues from 2. The multipliers
// themselves change at the next calculation.
void DamageManager::FinishedMultiMission() { s_multi_missions_ratio = static_cast<float>(++s_multi_missions_cnt); }

// Replaces the inputs alone. Super weapon damage is derived from them in Init, and the multipliers
// there or in a growing part, so results already worked out stay until then.
void DamageManager::UpdateFromGameData() {
  // This key is spelled differently from its field, unlike the others below.
  GameDataWrapper::Tune("s_sw_damage_to_canon_ratio", s_super_weapon_damage_to_canon_ratio);
  GameDataWrapper::Tune("s_player_bomb_damage_mp", s_player_bomb_damage_mp);
  GameDataWrapper::Tune("s_boss_bomb_damage_mp_default", s_boss_bomb_damage_mp_default);
  GameDataWrapper::Tune("s_wingmans_damage_ratio", s_wingmans_damage_ratio);
  GameDataWrapper::Tune("s_player_attack_power_max", s_player_attack_power_max);
  GameDataWrapper::Tune("s_player_attack_power_eq_lower_a", s_player_attack_power_eq_lower_a);
  GameDataWrapper::Tune("s_player_attack_power_eq_lower_pow", s_player_attack_power_eq_lower_pow);
  GameDataWrapper::Tune("s_player_attack_power_eq_higher_pow", s_player_attack_power_eq_higher_pow);
  GameDataWrapper::Tune("s_player_attack_power_eq_higher_a", s_player_attack_power_eq_higher_a);
  GameDataWrapper::Tune("s_player_attack_power_price_pow", s_player_attack_power_price_pow);
  GameDataWrapper::Tune("s_player_armor_eq_lower_a", s_player_armor_eq_lower_a);
  GameDataWrapper::Tune("s_player_armor_eq_lower_pow", s_player_armor_eq_lower_pow);
  GameDataWrapper::Tune("s_player_armor_eq_higher_pow", s_player_armor_eq_higher_pow);
  GameDataWrapper::Tune("s_player_armor_eq_higher_a", s_player_armor_eq_higher_a);
}

}  // namespace vantora
