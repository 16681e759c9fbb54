/*
 * Runs the timing of damage to targets in a zone, while subclasses find the targets and deliver
 * it. Each full pass collects afresh, compares with the previous list to see who has entered, then
 * applies the steady damage and may begin a rest.
 */
#include "game/combat/zone_damage.h"

#include "engine/world/type.h"

namespace vantora {

void ZoneDamage::Describe(Type<ZoneDamage>& type) {
  type.Field("trigger_enter_damage", &ZoneDamage::trigger_enter_damage)
      .Field("trigger_stay_damage", &ZoneDamage::trigger_stay_damage)
      .Field("trigger_enter_damage_ratio", &ZoneDamage::trigger_enter_damage_ratio)
      .Field("trigger_stay_damage_ratio", &ZoneDamage::trigger_stay_damage_ratio)
      .Field("damage_repeat_delay", &ZoneDamage::damage_repeat_delay)
      .Message("OnSetDamagePerSecond", &ZoneDamage::OnSetDamagePerSecond);
}

void ZoneDamage::OnSetDamagePerSecond(float damage_per_second) {
  trigger_enter_damage = trigger_enter_damage_ratio * damage_per_second;
  trigger_stay_damage = trigger_stay_damage_ratio * damage_per_second;
}

void ZoneDamage::OnEnable() {
  m_damage_delay_timer = 0;
  m_prev_hit_enemies.Clear();
}

void ZoneDamage::RunPass() {
  // The call that brings the timer to zero still returns; damage resumes on the next one.
  if (damage_repeat_delay != 0 && m_damage_delay_timer != 0) {
    m_damage_delay_timer = std::max(m_damage_delay_timer - Clock::Delta(), 0.f);
    return;
  }
  m_hit_enemies.Clear();
  CollectTargets(m_hit_enemies);

  if (trigger_enter_damage != 0) {
    for (const HitList::Hit& hit : m_hit_enemies) {
      if (hit.collider_object && !m_prev_hit_enemies.Contains(hit.target))
        DamageTransform(*hit.collider_object, trigger_enter_damage, hit.point);
    }
    // Replaced, not extended, so a target missing from one full pass counts as entering when it
    // returns.
    m_prev_hit_enemies = m_hit_enemies;
  }
  if (trigger_stay_damage != 0) {
    // At 10 a second, a delay of 0.5 deals 5 a pass.
    const float amount = trigger_stay_damage * (damage_repeat_delay != 0 ? damage_repeat_delay : Clock::Delta());
    for (const HitList::Hit& hit : m_hit_enemies) {
      if (hit.collider_object) DamageTransform(*hit.collider_object, amount, hit.point);
    }
  }
  if (!m_hit_enemies.IsEmpty()) m_damage_delay_timer = damage_repeat_delay;
}

}  // namespace vantora
