/*
 * Finds targets by trigger callbacks, by a sphere around the object or by casts along a line, with
 * the same set of effect fields for each. `trigger_damage` calls Touch straight from its
 * callbacks, while the other two start a pass of their ZoneDamage base and supply its targets.
 * Touch plays the effects and then sends a single message, chosen by the flags.
 */
#include "game/combat/trigger_damage.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/world/type.h"
#include "game/combat/shared_instances.h"
#include "game/core/layers.h"
#include "game/destruction/explosion_base.h"

namespace vantora {

// Takes the component's own type, so the effect's fields are registered on the component that
// inherits them.
template <class T>
void TouchEffect::DescribeEffect(Type<T>& type) {
  type.Field("particle_explosion", &T::particle_explosion)
      .Field("explosion_hit", &T::explosion_hit)
      .Field("layer_mask", &T::layer_mask)
      .Field("on_forced_destroy", &T::on_forced_destroy)
      .Field("make_physical", &T::make_physical)
      .Field("stats_weapon_type", &T::stats_weapon_type);
}

void TouchEffect::ShareEffect(const Component& holder) {
  const SharingScope sharing(holder);
  ShareExplosion(explosion_hit);
}

void TouchEffect::Touch(Object& target, float amount) const {
  if (particle_explosion) particle_explosion->Copy(target.Position(), kNoRotation);
  PlayExplosionAt(explosion_hit, target.Position());
  // Stays alive while the message is handled, because the message itself does not carry the weapon
  // type.
  const WeaponCredit credit(stats_weapon_type);
  // Forced destruction wins over `make_physical`, and `amount` counts only when neither is set.
  if (on_forced_destroy) {
    target.Send("OnForcedDestroy");
  } else if (make_physical) {
    target.Send("MakePhysical");
  } else {
    target.Send("OnDamage", amount);
  }
}

VANTORA_COMPONENT(trigger_damage);

void trigger_damage::Describe(Type<trigger_damage>& type) {
  type.Field("damage", &trigger_damage::damage)
      .Field("damage_repeat_delay", &trigger_damage::damage_repeat_delay)
      .Message("OnSetDamagePerSecond", &trigger_damage::OnSetDamagePerSecond);
  DescribeEffect(type);
}

void trigger_damage::OnTriggerEnter(Collider& other) {
  if (!layer_mask.Has(other.GetObject().Layer()) || Clock::Scale() == 0) return;
  // The time is shared by all targets: with a delay of 0.5, a touch at 1.0 holds back another
  // object that enters at 1.2.
  if (damage_repeat_delay > 0 && Clock::SceneTime() - m_last_damage_time < damage_repeat_delay) return;
  m_last_damage_time = Clock::SceneTime();
  // A negative delay means damage in each callback, so the amount is taken per second and scaled
  // by the frame.
  Touch(other.GetObject(), damage_repeat_delay < 0 ? damage * Clock::Delta() : damage);
}

void trigger_damage::OnTriggerStay(Collider& other) {
  // With a delay of 0 a target is touched once on entry; any other delay lets staying count as
  // entering again.
  if (damage_repeat_delay != 0) OnTriggerEnter(other);
}

VANTORA_COMPONENT(trigger_damage_black_hole);

void trigger_damage_black_hole::Describe(Type<trigger_damage_black_hole>& type) {
  type.Base<ZoneDamage>().Field("radius", &trigger_damage_black_hole::radius);
  DescribeEffect(type);
}

void trigger_damage_black_hole::OnLateFrame() {
  if (Clock::Scale() != 0 && radius > 0) RunPass();
}

void trigger_damage_black_hole::CollectTargets(HitList& targets) {
  static std::vector<Ref<Collider>> inside;
  Physics::OverlapSphere(GetObject().Position(), radius, layer_mask, inside);
  for (const Collider* collider : inside) targets.Add(collider->GetObject());
}

VANTORA_COMPONENT(trigger_damage_line_renderer);

void trigger_damage_line_renderer::Describe(Type<trigger_damage_line_renderer>& type) {
  type.Base<ZoneDamage>().Field("line_renderer", &trigger_damage_line_renderer::line_renderer);
  DescribeEffect(type);
}

// Sets starting values for inherited fields. While the stay damage is 0, OnLateFrame runs a pass
// only if `trigger_enter_damage` is not 0.
trigger_damage_line_renderer::trigger_damage_line_renderer() {
  trigger_stay_damage = 0;
  trigger_enter_damage_ratio = 1;
}

void trigger_damage_line_renderer::SetVertexCount(int count) {
  if (line_renderer) line_renderer->SetPointCount(count);
  // The casts read this copy, not the renderer. A new count puts all points back to zero, so
  // positions must be set again afterwards; a negative count empties it.
  m_positions.assign(std::max(count, 0), kZero);
}

void trigger_damage_line_renderer::SetPosition(int index, Vec3 position) {
  if (line_renderer) line_renderer->SetPoint(index, position);
  if (index >= 0 && index < std::ssize(m_positions)) m_positions[index] = position;
}

void trigger_damage_line_renderer::OnLateFrame() {
  const bool harmful = trigger_enter_damage != 0 || trigger_stay_damage != 0;
  if (Clock::Scale() != 0 && line_renderer && harmful && !m_positions.empty()) RunPass();
}

void trigger_damage_line_renderer::CollectTargets(HitList& targets) {
  // One cast spans three segments, from the later point back to the earlier: 10 points give 3 to
  // 0, 6 to 3 and 9 to 6. Fewer than 4 points give no cast.
  constexpr std::size_t kSegmentsPerRay = 3;
  for (std::size_t i = kSegmentsPerRay; i < m_positions.size(); i += kSegmentsPerRay) {
    RayHit hit;
    if (CastSegment(m_positions[i], m_positions[i - kSegmentsPerRay], kEnemyTargetMask, hit)) targets.Add(*hit.object);
  }
}

}  // namespace vantora
