/*
 * Runs a straight beam that is traced, drawn and made to hurt again each frame. Trace finds where
 * it ends and what it meets, SmoothLength eases that length over time, Draw and ScaleTexture show
 * the result, and then a target, if there is one, takes damage. The stages pass one Beam along and
 * need this order, because the later ones read the length that the earlier ones leave. The
 * smoothed length also limits how far the next frame's ray looks.
 */
#include "game/combat/weapon_laser.h"

#include "engine/render/line_renderer.h"
#include "engine/world/type.h"
#include "game/combat/damage_delivery.h"
#include "game/combat/shared_instances.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set_list.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"

namespace vantora {

namespace {

// Floor for a smoothed beam and for one cut at the flight plane. An unsmoothed hit may still be
// shorter.
constexpr float kMinLength = 1;

}  // namespace

VANTORA_COMPONENT(WeaponLaser);

void WeaponLaser::Describe(Type<WeaponLaser>& type) {
  type.Field("laser_length", &WeaponLaser::laser_length)
      .Field("laser_end_transform", &WeaponLaser::laser_end_transform)
      .Field("explosion_hit", &WeaponLaser::explosion_hit)
      .Field("damage", &WeaponLaser::damage)
      .Field("scale_material_uv", &WeaponLaser::scale_material_uv)
      .Field("laser_width", &WeaponLaser::laser_width)
      .Field("raycast_count", &WeaponLaser::raycast_count)
      .Field("collision_mask", &WeaponLaser::collision_mask)
      .Field("damage_projection", &WeaponLaser::damage_projection)
      .Field("stop_on_player_height", &WeaponLaser::stop_on_player_height)
      .Field("direction_transform", &WeaponLaser::direction_transform)
      .Field("add_hit_distance", &WeaponLaser::add_hit_distance)
      .Field("add_no_hit_distance", &WeaponLaser::add_no_hit_distance)
      .Field("smooth_time", &WeaponLaser::smooth_time)
      .Field("smooth_max_speed", &WeaponLaser::smooth_max_speed)
      .Field("smooth_time_hit", &WeaponLaser::smooth_time_hit)
      .Field("smooth_max_speed_hit", &WeaponLaser::smooth_max_speed_hit)
      .Field("stats_weapon_type", &WeaponLaser::stats_weapon_type)
      .Field("use_hit_light_color", &WeaponLaser::use_hit_light_color)
      .Field("hit_light_color", &WeaponLaser::hit_light_color)
      .Field("allow_length_fov_add", &WeaponLaser::allow_length_fov_add)
      .Message("OnSetDamagePerSecond", &WeaponLaser::OnSetDamagePerSecond);
}

void WeaponLaser::OnEnable() { ResetLength(); }

void WeaponLaser::OnStart() {
  const SharingScope sharing(*this);
  ShareExplosion(explosion_hit);
  ResetLength();
  m_line_renderer = Get<LineRenderer>();
  m_line_renderer->points = {kZero, kForward * m_max_length_actual};
  m_line_renderer->world_space = damage_projection == DamageProjectionType::DPT_GRAPHICS;
  if (scale_material_uv != ScaleMaterialUVType::SM_None) m_material = m_line_renderer->OwnMaterial();
  // The scale is read once, before a frame changes it. ScaleTexture multiplies this original, so
  // its factors never pile up.
  if (m_material) m_orig_uv_scale = m_material->MainTextureScale();
}

// Puts the beam at full reach and at rest, so that one switched on again does not start where its
// last target had cut it.
void WeaponLaser::ResetLength() {
  m_prev_distance_to_hit = m_max_length_actual = BeamReach(laser_length, allow_length_fov_add);
  m_distance_speed_smooth = m_distance_speed_smooth_hit = 0;
}

void WeaponLaser::OnLateFrame() {
  if (Clock::Delta() == 0) return;
  if (direction_transform) GetObject().SetRotation(LookRotation(direction_transform->Forward()));
  Beam beam = Trace();
  const float aimed_length = SmoothLength(beam);
  const Vec3 end = Draw(beam, aimed_length);
  if (m_material) ScaleTexture(beam);
  if (!beam.target) return;

  if (stats_weapon_type != eSpecialWeaponType::SW_NONE) ExplosionSetList::s_last_hit_point = end;
  {
    // The tint lives to the end of this block, so it covers the damage but not the explosion
    // played after it.
    const HitLightTint tint(use_hit_light_color, hit_light_color);
    DeliverDamage(beam.target, damage * Clock::Delta(), stats_weapon_type);
  }
  if (laser_end_transform) PlayExplosionAt(explosion_hit, end);
}

// A smoothed beam only reaches as far as it has grown.
float WeaponLaser::RayLength() const {
  if (!stop_on_player_height) return m_prev_distance_to_hit;
  float distance = 0;
  const bool meets = player_controller::s_player_plane.Cast({GetObject().Position(), GetObject().Forward()}, distance);
  // A beam that never meets the plane shrinks to the minimum. From 30 above it, aimed 30 degrees
  // down, the ray is 60 long.
  return meets ? std::max(distance, kMinLength) : kMinLength;
}

WeaponLaser::Beam WeaponLaser::Trace() const {
  const float ray_length = RayLength();
  const Vec3 origin = GetObject().Position();
  Beam beam{.length = ray_length + add_no_hit_distance,
            .projected = {origin, origin + GetObject().Forward() * ray_length}};
  if (raycast_count < 1) {
    DamageProjector::DamageProjectLine(beam.projected);
    return beam;
  }

  if (damage_projection == DamageProjectionType::DPT_NONE) {
    CastPlainRay(beam, 0, ray_length);
  } else if (DamageProjector::DamageProjectRaycast(beam.projected, collision_mask)) {
    beam.target = beam.projected.raycast_hit.object;
  }
  if (damage_projection == DamageProjectionType::DPT_GRAPHICS) {
    beam.length = beam.projected.line_length;
    // The drawn line can differ in length from the ray, and the ratio makes up for that. A ray of
    // 150 drawn 300 long gives 0.5; with a maximum of 150, ScaleTexture gets 0.5 * 300 / 150 = 1.
    if (beam.length > 0) beam.texture_ratio = ray_length / beam.length;
  }
  for (int i = 1; i < raycast_count; ++i) {
    // Side rays spread evenly up to half the width: width 1 and count 3 give offsets of 0.25 and
    // 0.5. A count of 1 skips the loop, and with it a division by zero.
    const float offset = laser_width / 2 * static_cast<float>(i) / static_cast<float>(raycast_count - 1);
    CastPlainRay(beam, offset, ray_length);
    CastPlainRay(beam, -offset, ray_length);
  }
  if (beam.projected.raycast_hit.object) TakeProjectedHit(beam);
  if (beam.target) beam.length += add_hit_distance;
  return beam;
}

// Keeps the nearest hit. While there is no target, the length is only the reach of a miss, so a
// first hit replaces it at any distance.
void WeaponLaser::CastPlainRay(Beam& beam, float side_offset, float ray_length) const {
  const Object& object = GetObject();
  RayHit hit;
  if (!Physics::CastRay({object.Position() + object.Right() * side_offset, object.Forward()}, ray_length,
                        collision_mask, hit))
    return;
  if (beam.target && hit.distance >= beam.length) return;
  beam.length = hit.distance;
  beam.target = hit.object;
}

void WeaponLaser::TakeProjectedHit(Beam& beam) const {
  const RayHit& hit = beam.projected.raycast_hit;
  beam.target = hit.object;
  if (damage_projection == DamageProjectionType::DPT_GRAPHICS) {
    beam.length = hit.distance;
    return;
  }
  // The beam is drawn in its own plane, so it ends where the camera sees the target in that plane.
  const Vec3 origin = GetObject().Position();
  // With the origin at height 0, the camera 100 straight above it and a target 60 ahead at height
  // -50, the line of sight crosses the plane after two thirds, so the beam is 40 long. Without a
  // crossing the length stays as it was.
  const Vec3 camera = camera_movement::s_camera_pos;
  if (const auto seen_at = Intersect({camera, hit.object->Position() - camera}, {GetObject().Up(), origin}))
    beam.length = Distance(origin, *seen_at);
}

float WeaponLaser::SmoothLength(Beam& beam) {
  if (std::min({smooth_time, smooth_max_speed, smooth_time_hit, smooth_max_speed_hit}) <= 0) {
    // With smoothing off, the next ray must look the full length again, whatever this frame hit.
    m_prev_distance_to_hit = m_max_length_actual;
    return beam.length;
  }
  const float aimed = Clamp(beam.length, kMinLength, m_max_length_actual);
  if (beam.target) {
    beam.length = SmoothDamp(m_prev_distance_to_hit, aimed, m_distance_speed_smooth_hit, smooth_time_hit,
                             smooth_max_speed_hit, Clock::Delta());
    // The other case's speed is cleared, so that a change between hit and miss starts from rest.
    m_distance_speed_smooth = 0;
  } else {
    beam.length = SmoothDamp(m_prev_distance_to_hit, m_max_length_actual, m_distance_speed_smooth, smooth_time,
                             smooth_max_speed, Clock::Delta());
    m_distance_speed_smooth_hit = 0;
  }
  m_prev_distance_to_hit = beam.length = Clamp(beam.length, kMinLength, m_max_length_actual);
  return aimed;
}

Vec3 WeaponLaser::Draw(const Beam& beam, float aimed_length) {
  if (damage_projection == DamageProjectionType::DPT_GRAPHICS) {
    const Vec3 start = beam.projected.start_pos;
    const Vec3 end = start + Normalized(beam.projected.end_pos - start) * beam.length;
    m_line_renderer->SetPoint(0, start);
    m_line_renderer->SetPoint(1, end);
    if (laser_end_transform) laser_end_transform->SetPosition(end);
    return end;
  }
  m_line_renderer->SetPoint(1, kForward * beam.length);
  if (laser_end_transform) laser_end_transform->SetLocalPosition(kForward * beam.length);
  // The hit effect goes to the aimed length, while the line and laser_end_transform follow the
  // smoothed one.
  return GetObject().PointToWorld(kForward * aimed_length);
}

// Tiles the texture in proportion to the length, so a shorter beam shows less of it instead of
// squeezing it.
void WeaponLaser::ScaleTexture(const Beam& beam) {
  const int axis = scale_material_uv == ScaleMaterialUVType::SM_U ? 0 : 1;
  Vec2 scale = m_material->MainTextureScale();
  scale[axis] = m_orig_uv_scale[axis] * beam.texture_ratio * beam.length / m_max_length_actual;
  m_material->SetMainTextureScale(scale);
}

void WeaponLaser::CheckContent(std::vector<std::string>& problems) const {
  if (!Get<LineRenderer>()) problems.push_back("its object needs a LineRenderer");
  if (explosion_hit && !laser_end_transform)
    problems.push_back("explosion_hit never plays without a laser_end_transform");
}

}  // namespace vantora
