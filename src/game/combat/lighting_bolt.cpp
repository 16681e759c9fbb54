/*
 * Stretches bolt meshes to their targets in the late frame and casts along the same line to find
 * what to hurt. LightingBolt2 keeps a timer of its own and sends damage to a single struck object.
 * LightingBoltPlayer has no timer here: it starts a pass of its base class in each running frame
 * and supplies the overrides that collect targets and damage them. Both stretch before they cast,
 * and both skip the frame without a target or while the clock stands still.
 */
#include "game/combat/lighting_bolt.h"

#include "engine/world/type.h"
#include "game/combat/shared_instances.h"
#include "game/core/layers.h"
#include "game/destruction/damage_projector.h"
#include "game/destruction/explosion_base.h"

namespace vantora {

void AimBolt(Object& bolt, Vec3 direction, float x_scale) {
  bolt.SetRotation(FromToRotation(kRight, direction));
  bolt.SetLocalScale(WithX(bolt.LocalScale(), x_scale));
}

void StretchBolt(Object& bolt, Vec3 span, float scale_ratio) {
  // A span of 10 with a ratio of 0.0054 gives an x scale of 0.054. At a length of 0.1 or less the
  // bolt keeps its last rotation and scale.
  if (const float length = Length(span); length > 0.1f) AimBolt(bolt, span, length * scale_ratio);
}

VANTORA_COMPONENT(LightingBolt2);

void LightingBolt2::Describe(Type<LightingBolt2>& type) {
  type.Field("target", &LightingBolt2::target)
      .Field("damage", &LightingBolt2::damage)
      .Field("damage_delay", &LightingBolt2::damage_delay)
      .Field("first_damage_delay", &LightingBolt2::first_damage_delay)
      .Field("explosion_hit", &LightingBolt2::explosion_hit)
      .Field("damage_projection", &LightingBolt2::damage_projection)
      .Field("scale_ratio", &LightingBolt2::scale_ratio)
      .Field("collision_mask", &LightingBolt2::collision_mask);
}

void LightingBolt2::OnStart() {
  // Must be open before the explosion is shared, since the copy is made to last or not at that
  // moment.
  const SharingScope sharing(*this);
  ShareExplosion(explosion_hit);
  m_damage_timer = first_damage_delay;
}

void LightingBolt2::OnLateFrame() {
  if (!target || Clock::Delta() == 0) return;
  StretchBolt(GetObject(), target->Position() - GetObject().Position(), scale_ratio);
  // The timer stops at 0 and waits there, so a bolt that has found nothing strikes as soon as
  // something enters its line. It is set again only after a strike.
  m_damage_timer = std::max(m_damage_timer - Clock::Delta(), 0.f);
  const Ref<Object> struck = m_damage_timer > 0 ? nullptr : FindStruck();
  if (!struck) return;
  m_damage_timer = damage_delay;
  PlayExplosionAt(explosion_hit, struck->Position());
  // With a delay of 0 the timer never holds the bolt back, so it strikes in each running frame and
  // the damage is spread over time: 50 at a delta of 0.02 sends 1.
  struck->Send("OnDamage", damage_delay == 0 ? damage * Clock::Delta() : damage);
}

// Needs a target, which the caller has checked. Both kinds of cast leave their result in the same
// `raycast_hit`, and an empty object there means that nothing was struck.
Ref<Object> LightingBolt2::FindStruck() const {
  DamageProjectorInfo line{GetObject().Position(), target->Position()};
  if (damage_projection == DamageProjectionType::DPT_DAMAGE) {
    DamageProjector::DamageProjectRaycast(line, collision_mask);
  } else {
    CastSegment(line.start_pos, line.end_pos, collision_mask, line.raycast_hit);
  }
  return line.raycast_hit.object;
}

VANTORA_COMPONENT(LightingBoltPlayer);

void LightingBoltPlayer::Describe(Type<LightingBoltPlayer>& type) {
  type.Base<ZoneDamage>()
      .Field("target", &LightingBoltPlayer::target)
      .Field("explosion_hit", &LightingBoltPlayer::explosion_hit)
      .Field("explosion_offset_z", &LightingBoltPlayer::explosion_offset_z)
      .Field("scale_ratio", &LightingBoltPlayer::scale_ratio)
      .Field("raycast_width", &LightingBoltPlayer::raycast_width)
      .Field("raycast_count_1_3_5", &LightingBoltPlayer::raycast_count_1_3_5)
      .Field("layer_mask", &LightingBoltPlayer::layer_mask)
      .Field("stats_weapon_type", &LightingBoltPlayer::stats_weapon_type);
}

void LightingBoltPlayer::OnCreate() {
  const SharingScope sharing(*this);
  ShareExplosion(explosion_hit);
}

void LightingBoltPlayer::OnLateFrame() {
  if (!target || Clock::Delta() == 0) return;
  StretchBolt(GetObject(), target->Position() - GetObject().Position(), scale_ratio);
  RunPass();
}

void LightingBoltPlayer::CollectTargets(HitList& targets) {
  static std::vector<RayHit> hits;
  const Object& object = GetObject();
  // The rays share this span, which keeps them parallel. Their starts are shifted along the
  // object's forward axis, which lies across the bolt because the mesh runs along x.
  const Vec3 span = target->Position() - object.Position();
  for (int i = 0; i < raycast_count_1_3_5; ++i) {
    const Ray ray(object.Position() + object.Forward() * ParallelRayOffset(i, raycast_count_1_3_5, raycast_width),
                  span);
    Physics::CastRayAll(ray, Length(span), layer_mask, hits);
    // A positive offset puts the effect beyond the hit point, a negative one nearer to the bolt's
    // start.
    for (const RayHit& hit : hits) targets.Add(*hit.object, hit.point + ray.direction * explosion_offset_z);
  }
}

void LightingBoltPlayer::DamageTransform(Object& collider_object, float amount, Vec3 point) {
  PlayExplosionAt(explosion_hit, point);
  DeliverDamage(&collider_object, amount, stats_weapon_type);
}

void LightingBoltPlayer::CheckContent(std::vector<std::string>& problems) const {
  if (layer_mask.Has(kLayerPlayer))
    problems.push_back("layer_mask holds the player's layer, so it strikes its own plane");
}

VANTORA_COMPONENT(LightingBoltSimple);

void LightingBoltSimple::Describe(Type<LightingBoltSimple>& type) {
  type.Field("target", &LightingBoltSimple::target).Field("movement_time", &LightingBoltSimple::movement_time);
}

// Just a wait of `movement_time` seconds; without a target, or with a time of 0, it finishes at
// once.
Routine LightingBoltSimple::StartBoltMovement() {
  if (target && movement_time != 0) co_await Seconds(movement_time);
}

}  // namespace vantora
