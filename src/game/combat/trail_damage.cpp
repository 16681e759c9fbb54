/*
 * Keeps the path of a linked object as a ring of drifting points and casts between neighbours to
 * hurt what crosses it. OnStart fixes the size of the ring, and an empty ring switches the late
 * frame off. Derived classes supply the drift and, if they want one, the drawing.
 */
#include "game/combat/trail_damage.h"

#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/world/type.h"
#include "game/combat/damage_delivery.h"
#include "game/core/layers.h"

namespace vantora {

void DamagingTrail::Describe(Type<DamagingTrail>& type) {
  type.Field("linked_transform", &DamagingTrail::linked_transform)
      .Field("particle_explosion", &DamagingTrail::particle_explosion)
      .Field("damage", &DamagingTrail::damage)
      .Field("trail_time", &DamagingTrail::trail_time)
      .Field("trail_sample_time", &DamagingTrail::trail_sample_time);
}

void DamagingTrail::OnStart() {
  // A time of 1 sampled each 0.25 gives 4 points. They all start at the object's position, so the
  // stretches have no length and do no harm until it moves.
  const int count = trail_sample_time > 0 ? ToInt(trail_time / trail_sample_time) : 0;
  if (count > 0) m_positions_list.assign(count, linked_transform->Position());
}

void DamagingTrail::OnLateFrame() {
  if (m_positions_list.empty() || Clock::Delta() == 0) return;
  m_trail_timer -= Clock::Delta();
  if (m_trail_timer <= 0) {
    m_trail_timer = trail_sample_time;
    // Overwrites the oldest point and steps on, wrapping from the last index to 0, so that
    // `Point(0)` is again the oldest.
    m_positions_list[m_positions_ix] = linked_transform->Position();
    m_positions_ix = (m_positions_ix + 1) % PointCount();
  }
  const Vec3 drift = Drift() * Clock::Delta();
  // Drifts before drawing and casting, so the line that is seen is the one that hurts.
  for (Vec3& point : m_positions_list) point += drift;
  Draw();
  // Starts at 1, so the newest point is never joined to the oldest.
  for (int i = 1; i < PointCount(); ++i) DamageAlong(Point(i - 1), Point(i));
}

void DamagingTrail::DamageAlong(Vec3 from, Vec3 to) {
  RayHit hit;
  if (DistanceSq(from, to) < 1 || !CastSegment(from, to, kEnemyTargetMask, hit)) return;
  if (particle_explosion) particle_explosion->Copy(hit.object->Position(), kNoRotation);
  hit.object->Send("OnDamage", damage * Clock::Delta());
}

VANTORA_COMPONENT(TrailDamage);

void TrailDamage::Describe(Type<TrailDamage>& type) {
  type.Base<DamagingTrail>().Field("emit_speed", &TrailDamage::emit_speed);
}

VANTORA_COMPONENT(TrailFlameDamage);

void TrailFlameDamage::Describe(Type<TrailFlameDamage>& type) {
  type.Base<DamagingTrail>().Field("forward_speed", &TrailFlameDamage::forward_speed);
}

void TrailFlameDamage::OnStart() {
  DamagingTrail::OnStart();
  m_line_renderer = Get<LineRenderer>();
  // The renderer needs its points before Draw sets them. Without a renderer the trail still does
  // damage.
  if (m_line_renderer) m_line_renderer->SetPointCount(PointCount());
  Draw();
}

void TrailFlameDamage::Draw() {
  for (int i = 0; m_line_renderer && i < PointCount(); ++i) m_line_renderer->SetPoint(i, Point(i));
}

}  // namespace vantora
