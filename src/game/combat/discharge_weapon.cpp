/*
 * Keeps a pool of bolts, copied from a template at creation, and each late frame points them at
 * the targets that globals finds in range. The bolts follow their targets every frame, but damage
 * falls only when the shared strike timer reaches 0. Derived classes decide the interval, the
 * damage of a strike and where the copies are placed. Without targets the weapon either hides its
 * bolts or plays one at random points, and in the menu preview it only shows bolts.
 */
#include "game/combat/discharge_weapon.h"

#include "engine/math/random.h"
#include "engine/world/type.h"
#include "game/combat/damage_delivery.h"
#include "game/combat/lighting_bolt.h"
#include "game/combat/shared_instances.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/destruction/explosion_base.h"
#include "game/player/player_controller.h"

namespace vantora {

void DischargeWeapon::Describe(Type<DischargeWeapon>& type) {
  type.Field("lightning_template", &DischargeWeapon::lightning_template)
      .Field("max_range", &DischargeWeapon::max_range)
      .Field("max_target_cnt", &DischargeWeapon::max_target_cnt)
      .Field("damage", &DischargeWeapon::damage)
      .Field("explosion_hit", &DischargeWeapon::explosion_hit)
      .Field("scale_ratio", &DischargeWeapon::scale_ratio)
      .Field("target_enemy_type", &DischargeWeapon::target_enemy_type)
      .Field("no_target_random_time", &DischargeWeapon::no_target_random_time)
      .Field("bullet_prefab", &DischargeWeapon::bullet_prefab)
      .Message("OnEnableShooting", &DischargeWeapon::OnEnableShooting)
      .Message("OnDisableShooting", &DischargeWeapon::OnDisableShooting);
}

void DischargeWeapon::OnCreate() {
  // Clearing the flag lets copies taken afterwards set themselves up. This object returns with an
  // empty bolt list, which stops OnLateFrame.
  if (std::exchange(bullet_prefab, false) || !lightning_template) return;
  // At least one bolt must exist, since ShowIdleBolt uses the first without a test.
  max_target_cnt = std::max(max_target_cnt, 1);
  m_targets_list.resize(max_target_cnt);
  for (int i = 0; i < max_target_cnt; ++i) {
    m_lightnings_list.push_back(lightning_template->Copy(BoltOrigin(), GetObject().Rotation()));
    m_lightnings_list.back()->SetParent(&GetObject());
  }
  lightning_template->SetActive(false);
}

void DischargeWeapon::OnStart() {
  const SharingScope sharing(*this);
  ShareExplosion(explosion_hit);
  // The first strike comes after a full interval, not on the first frame.
  m_damage_timer = StrikeInterval();
}

void DischargeWeapon::OnLateFrame() {
  // With an interval of 0, a paused game would otherwise strike for nothing and play the hit
  // explosion every frame.
  if (m_lightnings_list.empty() || Clock::Delta() == 0) return;
  Object& object = GetObject();
  // Moves before the search, so range and bolts are measured from where the player is now.
  if (object.Layer() == kLayerPlayer && player_controller::s_instance)
    object.SetPosition(player_controller::s_instance->GetObject().Position());
  // Stops exactly at 0, because the code below compares the timers with 0.
  m_damage_timer = std::max(m_damage_timer - Clock::Delta(), 0.f);
  m_random_timer = std::max(m_random_timer - Clock::Delta(), 0.f);
  // Leaves before the search for targets, so the preview strikes nothing.
  if (IsInMenuPreview(object)) return ShowPreview();

  const int target_count =
      globals::s_instance ? globals::s_instance->GetEnemiesInRange(target_enemy_type, object, m_targets_list, max_range)
                          : 0;
  // With no idle bolt wanted, StrikeTargets also runs for zero targets: it hides every bolt and
  // keeps the strike timer cycling, so a newcomer may wait up to one interval.
  if (target_count > 0 || no_target_random_time == 0) {
    StrikeTargets(target_count);
  } else {
    ShowIdleBolt();
  }
}

void DischargeWeapon::StrikeTargets(int target_count) {
  for (int i = 0; i < std::ssize(m_lightnings_list); ++i) {
    const Ref<Object> target = i < target_count ? m_targets_list[i] : nullptr;
    m_lightnings_list[i]->SetActive(target != nullptr);
    if (!target) continue;
    // Read before the strike, which may destroy the target; the explosion still needs the place.
    const Vec3 position = target->Position();
    StretchBolt(*m_lightnings_list[i], position - GetObject().Position(), scale_ratio);
    if (m_damage_timer > 0) continue;
    Strike(*target, target_count);
    PlayExplosionAt(explosion_hit, position);
  }
  // Restarted after the loop, so that every target of this frame sees the timer at 0. Time beyond
  // the interval is dropped: with frames of 0.3 seconds, an interval of 1 strikes every 1.2.
  if (m_damage_timer == 0) m_damage_timer = StrikeInterval();
}

void DischargeWeapon::ShowPreview() {
  if (player_controller::s_player_transform) GetObject().SetPosition(player_controller::s_player_transform->Position());
  if (m_random_timer > 0) return;
  m_random_timer = 1;
  for (Object* bolt : m_lightnings_list) {
    // Each bolt gets its own level direction; the shared position is overwritten for the next one.
    m_random_pos = GetObject().Position() + RandomHeading() * max_range;
    FlashToRandomPoint(*bolt);
  }
}

// The strike timer rests at 0 meanwhile, so the first target to come near is struck at once.
void DischargeWeapon::ShowIdleBolt() {
  if (m_random_timer == 0) {
    m_random_timer = no_target_random_time;
    // The point stays fixed in the world until the timer runs out, while the bolt is aimed anew
    // each frame as the weapon moves.
    m_random_pos = GetObject().Position() + Random().OnUnitSphere() * max_range;
  }
  FlashToRandomPoint(*m_lightnings_list.front());
  // These may still be showing from the last targets.
  for (std::size_t i = 1; i < m_lightnings_list.size(); ++i) m_lightnings_list[i]->SetActive(false);
}

void DischargeWeapon::FlashToRandomPoint(Object& bolt) {
  bolt.SetActive(true);
  // The x scale is that of full range, 50 * 0.0056 = 0.28 by default, even if the weapon has since
  // moved nearer to the point.
  AimBolt(bolt, m_random_pos - GetObject().Position(), max_range * scale_ratio);
  PlayExplosionAt(explosion_hit, m_random_pos);
}

void DischargeWeapon::CheckContent(std::vector<std::string>& problems) const {
  if (!lightning_template) problems.push_back("lightning_template is required");
  if (GetObject().Layer() == kLayerPlayer && target_enemy_type == eActiveEnemyType::AET_PLAYER) {
    problems.push_back("a weapon of the player's strikes the player: set target_enemy_type to AET_ENEMY_ALL");
  }
}

VANTORA_COMPONENT(WeaponDischarge2);

void WeaponDischarge2::Describe(Type<WeaponDischarge2>& type) {
  type.Base<DischargeWeapon>().Field("damage_delay", &WeaponDischarge2::damage_delay);
}

void WeaponDischarge2::Strike(Object& target, int) {
  // A strike on every frame scales by frame time: 30 damage at 60 frames a second is 0.5 a frame.
  // With a delay, each strike deals all 30, so a shorter delay means more damage a second.
  target.Send("OnDamage", damage_delay == 0 ? damage * Clock::Delta() : damage);
}

VANTORA_COMPONENT(WeaponDischargePlayer);

void WeaponDischargePlayer::Describe(Type<WeaponDischargePlayer>& type) {
  type.Base<DischargeWeapon>()
      .Field("damage_repeat_delay", &WeaponDischargePlayer::damage_repeat_delay)
      .Field("per_target_damage_lerp", &WeaponDischargePlayer::per_target_damage_lerp)
      .Field("stats_weapon_type", &WeaponDischargePlayer::stats_weapon_type)
      .Message("OnSetDamagePerSecond", &WeaponDischargePlayer::OnSetDamagePerSecond);
}

void WeaponDischargePlayer::CheckContent(std::vector<std::string>& problems) const {
  DischargeWeapon::CheckContent(problems);
  if (stats_weapon_type == eSpecialWeaponType::SW_NONE)
    problems.push_back("stats_weapon_type is not set, so its kills count for no weapon");
}

void WeaponDischargePlayer::Strike(Object& target, int target_count) {
  // The count is at least 1, as StrikeTargets calls this for listed targets. With 30 damage and 3
  // targets, a lerp of 1 gives each 10, 0.5 gives 20 and 0 gives 30.
  const float share = Lerp(damage, damage / static_cast<float>(target_count), per_target_damage_lerp);
  // Multiplying by the delay turns damage per second into damage per strike: a share of 30 at a
  // delay of 0.5 deals 15.
  DeliverDamage(&target, share * (damage_repeat_delay == 0 ? Clock::Delta() : damage_repeat_delay), stats_weapon_type);
}

}  // namespace vantora
