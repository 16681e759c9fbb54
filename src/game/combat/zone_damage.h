#pragma once

#include "engine/world/component.h"
#include "game/combat/damage_delivery.h"
#include "game/combat/late_rank.h"

namespace vantora {

/// Damages what is inside some shape: each target once as it enters, and steadily while it stays. A subclass finds the
/// targets and delivers the damage.
class ZoneDamage : public Component {
 public:
  static constexpr int kLateRank = kBeamRank;

  static void Describe(Type<ZoneDamage>& type);

  float trigger_enter_damage = 0;
  float trigger_stay_damage = 1;  ///< Each second.
  // "OnSetDamagePerSecond" sets the two above to these multiples of its value.
  float trigger_enter_damage_ratio = 0;
  float trigger_stay_damage_ratio = 1;
  float damage_repeat_delay = 0;  ///< Seconds of rest after a pass that found something; 0 is every frame.

  void OnSetDamagePerSecond(float damage_per_second);

  void OnEnable() override;

 protected:
  /// Call once in each frame in which the shape is live.
  void RunPass();
  virtual void CollectTargets(HitList& targets) = 0;
  virtual void DamageTransform(Object& collider_object, float amount, Vec3 point) = 0;

 private:
  float m_damage_delay_timer = 0;
  HitList m_hit_enemies;
  HitList m_prev_hit_enemies;
};

}  // namespace vantora
