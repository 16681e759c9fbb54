/*
 * Draws four kinds of bending beam and damages what they meet. Three keep a ring of recent
 * samples: each frame pushes one, and Trace turns the samples into points from the mount outwards,
 * draws them and tests the stretches between. They differ in what a sample is: a step of a chain,
 * a point in a root's space or a point in the world. The fourth draws a curve to a target that a
 * message hands it. InitWeapon fixes the number of points, so each OnEnable calls it before laying
 * out its beam.
 */
#include "game/combat/weapon_laser_arc.h"

#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/combat/shared_instances.h"
#include "game/core/layers.h"
#include "game/core/rotator.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/explosion_base.h"
#include "game/destruction/explosion_set_list.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"
#include "game/player/weapon_chain.h"

namespace vantora {

namespace {

constexpr float kBeamSpeed = 200;
/// Beams are laid out, when they are switched on, as if frames had been this long.
constexpr float kNominalFrame = 1.f / 60;
constexpr int kSegmentsPerRay = 3;

// Swings between -1 and 1, with a full cycle in about 1.57 seconds of scene time.
float PreviewSway() { return std::sin(4 * Clock::SceneTime()); }

}  // namespace

// The message is bound to a virtual method, so a beam that overrides it, as WeaponLaserArc2 does,
// applies its own share of the damage.
void ArcBeam::Describe(Type<ArcBeam>& type) {
  type.Field("linked_transform", &ArcBeam::linked_transform)
      .Field("end_transform", &ArcBeam::end_transform)
      .Field("explosion_hit", &ArcBeam::explosion_hit)
      .Field("damage", &ArcBeam::damage)
      .Field("line_renderer", &ArcBeam::line_renderer)
      .Field("max_length", &ArcBeam::max_length)
      .Field("stats_weapon_type", &ArcBeam::stats_weapon_type)
      .Field("allow_length_fov_add", &ArcBeam::allow_length_fov_add)
      .Message("OnSetDamagePerSecond", &ArcBeam::OnSetDamagePerSecond);
}

void ArcBeam::OnStart() {
  const SharingScope sharing(*this);
  ShareExplosion(explosion_hit);
  InitWeapon();
}

// Refreshes the reach on each call but sets up the points once, so a later change of PointCount
// has no effect. A negative count becomes 0, and IsMoving then holds the beam still.
void ArcBeam::InitWeapon() {
  m_max_length_actual = BeamReach(max_length, allow_length_fov_add);
  if (m_directions_cnt != 0) return;
  m_directions_cnt = std::max(PointCount(), 0);
  if (line_renderer) {
    line_renderer->SetPointCount(m_directions_cnt);
    line_renderer->world_space = true;
  }
  Allocate();
}

bool ArcBeam::IsMoving() const { return m_directions_cnt != 0 && Clock::Scale() != 0; }

void ArcBeam::CheckContent(std::vector<std::string>& problems) const {
  if (!linked_transform) problems.push_back("linked_transform is required");
}

void SampledArcBeam::Describe(Type<SampledArcBeam>& type) {
  type.Base<ArcBeam>()
      .Field("direction_weight", &SampledArcBeam::direction_weight)
      .Field("stop_on_hit", &SampledArcBeam::stop_on_hit);
}

void SampledArcBeam::Allocate() {
  m_direction_list.resize(m_directions_cnt);
  MoveToMount();
}

void SampledArcBeam::MoveToMount() { GetObject().SetPosition(linked_transform->Position()); }

// Adding the count keeps the index from going negative. With 60 points, the newest at 2 and an age
// of 5, it is (2 - 5 + 60) % 60 = 57. The age must stay below the count.
Vec3& SampledArcBeam::Sample(int age) {
  return m_direction_list[(m_direction_ix - age + m_directions_cnt) % m_directions_cnt];
}

void SampledArcBeam::PushSample(Vec3 sample) {
  m_direction_ix = (m_direction_ix + 1) % m_directions_cnt;
  Sample(0) = sample;
}

// Goes outwards until the samples run out, a point is clipped or a hit stops it. The loop's
// draw(tip) also runs after a `continue`, so untested points are drawn too.
void SampledArcBeam::Trace(bool harmful) {
  m_hit_enemies.Clear();
  int age = 0;
  const auto draw = [&](Vec3 point) {
    if (line_renderer) line_renderer->SetPoint(age, point);
    ++age;
  };

  Vec3 tip = PointAt(0, {}).position;
  Vec3 before_tip = tip;
  Vec3 ray_start = tip;
  draw(tip);
  for (bool open = true; open && age < m_directions_cnt; draw(tip)) {
    const Point point = PointAt(age, tip);
    before_tip = std::exchange(tip, point.position);
    open = !point.clipped;
    // Ages 3, 6, 9 and so on are tested, and a clipped point at once, since none follows it.
    // ray_start moves on only after a test, so the rays join without gaps.
    if (!harmful || !(age % kSegmentsPerRay == 0 || point.clipped || stop_on_hit)) continue;
    if (const std::optional<Vec3> stop = TestStretch(ray_start, tip)) {
      tip = *stop;
      open = false;
    }
    ray_start = tip;
  }
  // The spare points gather just past the end, so that the ribbon keeps its direction there.
  if (age < m_directions_cnt) tip += Normalized(tip - before_tip) * 0.01f;
  while (age < m_directions_cnt) draw(tip);
  if (end_transform) end_transform->SetPosition(tip);
}

// An enemy that m_hit_enemies refuses is not damaged again and does not stop the beam. Trace
// empties the list first, so this holds within a single trace.
std::optional<Vec3> SampledArcBeam::TestStretch(Vec3 from, Vec3 to) {
  RayHit hit;
  if (!CastSegment(from, to, kEnemyTargetMask, hit)) return std::nullopt;
  if (!m_hit_enemies.Add(*hit.object, hit.point)) return std::nullopt;
  Deliver(hit.object, hit.point);
  return stop_on_hit ? std::optional(hit.point) : std::nullopt;
}

void SampledArcBeam::Deliver(Object* collider_object, Vec3 point) {
  PlayExplosionAt(explosion_hit, point);
  if (stats_weapon_type != eSpecialWeaponType::SW_NONE) ExplosionSetList::s_last_hit_point = point;
  DeliverDamage(collider_object, damage * Clock::Delta(), stats_weapon_type);
}

VANTORA_COMPONENT(WeaponLaserArc);

void WeaponLaserArc::Describe(Type<WeaponLaserArc>& type) {
  type.Base<SampledArcBeam>()
      .Field("use_player_movement", &WeaponLaserArc::use_player_movement)
      .Field("root_transform", &WeaponLaserArc::root_transform)
      .Field("positions_cnt", &WeaponLaserArc::positions_cnt);
}

// Lays out a straight chain with steps of 200 / 60 = 3.33 units. The sideways input is read here
// so that the first frame does not measure movement from an old position.
void WeaponLaserArc::OnEnable() {
  InitWeapon();
  std::ranges::fill(m_direction_list, kForward * (kBeamSpeed * kNominalFrame));
  m_direction_ix = 0;
  m_player_prev_rel_pos_x = SidewaysInput();
  m_moved_dist = 0;
}

float WeaponLaserArc::SidewaysInput() const {
  if (!use_player_movement || !player_controller::s_instance) return linked_transform->Position().x;
  constexpr float kUnitsPerScreenHeight = 120;
  return player_controller::s_instance->m_screen_pos.x / static_cast<float>(Screen::Height()) * kUnitsPerScreenHeight;
}

void WeaponLaserArc::OnLateFrame() {
  if (!IsMoving()) return;
  MoveToMount();
  const float input = IsInMenuPreview(GetObject()) ? 2 * PreviewSway() : SidewaysInput();
  // Movement saturates: 0.25 units in a frame give 0.5, and 0.5 or more give 1. The next line
  // closes a sixth of the gap in a frame of 1/60 second.
  const float moved = Clamp((input - std::exchange(m_player_prev_rel_pos_x, input)) * 2, -1, 1);
  m_moved_dist = Lerp(m_moved_dist, moved, Clock::Delta() * 10);
  PushSample(Vec3(m_moved_dist * direction_weight.x, 0, direction_weight.z) * (Clock::SmoothDelta() * kBeamSpeed));
  Trace(true);
}

// Sums the steps in m_walked, so ages must be asked for from 0 upwards without a gap; age 0
// restarts the sum. A step that passes the maximum is cut there: going from z 348 to 352 with a
// limit of 350, the point is set halfway, at 350.
WeaponLaserArc::Point WeaponLaserArc::PointAt(int age, Vec3) {
  const Vec3 step = Sample(age);
  const Vec3 before = age == 0 ? kZero : m_walked;
  m_walked = before + step;
  const float excess = m_walked.z - m_max_length_actual;
  if (age == 0 || excess <= 0) return {ToWorld(before)};
  return {ToWorld(Lerp(m_walked, before, excess / std::abs(step.z))), true};
}

Vec3 WeaponLaserArc::ToWorld(Vec3 local) const {
  if (!root_transform) return linked_transform->PointToWorld(local);
  return root_transform->PointToWorld(local) + linked_transform->Position() - root_transform->Position();
}

VANTORA_COMPONENT(WeaponLaserArc2);

void WeaponLaserArc2::Describe(Type<WeaponLaserArc2>& type) {
  type.Base<SampledArcBeam>()
      .Field("root_transform", &WeaponLaserArc2::root_transform)
      .Field("set_local_pos_y_to_zero", &WeaponLaserArc2::set_local_pos_y_to_zero)
      .Field("movement_type", &WeaponLaserArc2::movement_type)
      .Field("linked_rotator", &WeaponLaserArc2::linked_rotator)
      .Field("super_damage_ratio", &WeaponLaserArc2::super_damage_ratio)
      .Field("welding_distance", &WeaponLaserArc2::welding_distance)
      .Field("welding_pos", &WeaponLaserArc2::welding_pos)
      .Field("welding_power", &WeaponLaserArc2::welding_power);
}

void WeaponLaserArc2::OnEnable() {
  // The formation must stand at its anchor before the beam is laid out from it.
  const Ref<Object> parent = GetObject().Parent();
  if (const auto formation = parent ? parent->GetAbove<WeaponChainFormation>() : nullptr) formation->InitWeapon();
  InitWeapon();

  const float spacing = direction_weight.z * kBeamSpeed / static_cast<float>(m_directions_cnt);
  for (int i = 0; i < m_directions_cnt; ++i) m_direction_list[i] = kForward * (spacing * static_cast<float>(i));
  m_direction_ix = 0;
  if (linked_rotator) {
    if (linked_rotator->rot_object) linked_rotator->rot_object->SetLocalRotation(kNoRotation);
    linked_rotator->Init();
  }
  // These 75 steps replace all the samples laid out above, so the beam appears as if it had run
  // for 1.25 seconds. They pass `simulation` as true, so they draw without doing damage.
  for (int i = 0; i < m_directions_cnt; ++i) {
    if (linked_rotator) linked_rotator->Simulate(kNominalFrame);
    Step(kNominalFrame, true);
  }
}

void WeaponLaserArc2::OnLateFrame() {
  if (IsMoving()) Step(Clock::SmoothDelta(), false);
}

void WeaponLaserArc2::MoveToMount() {
  SampledArcBeam::MoveToMount();
  if (set_local_pos_y_to_zero) GetObject().SetLocalPosition(WithY(GetObject().LocalPosition(), 0));
}

// The new sample is drawn at the emitter first, and only then do the points fly on. Moving them
// between the push and the trace would start the beam a step ahead of its mount.
void WeaponLaserArc2::Step(float time_step, bool simulation) {
  constexpr float kMaxDrift = 1000;
  MoveToMount();
  const Vec3 emitter = root_transform->PointToLocal(GetObject().Position());
  PushSample(emitter);
  Trace(!simulation && damage != 0);
  for (Vec3& point : m_direction_list) {
    point.z += direction_weight.z * kBeamSpeed * time_step;
    const float lever = movement_type == LaserArc2MovementType::EXP ? point.x : emitter.x;
    // A lever of 2, weights of 1 for x and 0.01 for y, and a z of 100 give 2 * 1 * (1 + 1) = 4
    // units a second. With EXP the point's own x feeds its drift, and the clamp below bounds that
    // growth.
    const float drift = lever * direction_weight.x * (point.z * direction_weight.y + 1);
    point.x = Clamp(point.x + drift * time_step, -kMaxDrift, kMaxDrift);
  }
}

WeaponLaserArc2::Point WeaponLaserArc2::PointAt(int age, Vec3) {
  const Vec3 point = Welded(Sample(age));
  const float excess = point.z - m_max_length_actual;
  if (age == 0 || excess <= 0) return {root_transform->PointToWorld(point)};
  // Worked out again in the root's space, because the previous point that Trace hands over is in
  // the world's.
  const Vec3 previous = Welded(Sample(age - 1));
  const float depth = std::abs(point.z - previous.z);
  return {root_transform->PointToWorld(Lerp(point, previous, depth > 0 ? excess / depth : 0)), true};
}

// Pulls x and y towards welding_pos and leaves z alone. With a reach of 350, a distance of 100 and
// a power of 1, a point at z 325 keeps a quarter of its own offset.
Vec3 WeaponLaserArc2::Welded(Vec3 point) const {
  if (welding_distance == 0) return point;
  const float freedom = std::pow(Clamp01((m_max_length_actual - point.z) / welding_distance), welding_power);
  return Lerp(WithZ(welding_pos, point.z), point, freedom);
}

void WeaponLaserArc2::CheckContent(std::vector<std::string>& problems) const {
  ArcBeam::CheckContent(problems);
  if (!root_transform) problems.push_back("root_transform is required");
}

VANTORA_COMPONENT(WeaponLaserArc3);

void WeaponLaserArc3::Describe(Type<WeaponLaserArc3>& type) {
  type.Base<SampledArcBeam>()
      .Field("positions_cnt", &WeaponLaserArc3::positions_cnt)
      .Field("preview_direction_weight", &WeaponLaserArc3::preview_direction_weight)
      .Field("smooth", &WeaponLaserArc3::smooth);
}

void WeaponLaserArc3::OnEnable() {
  InitWeapon();
  if (m_directions_cnt == 0) return;
  m_prev_frame_move = WithY(direction_weight, 0) * (kBeamSpeed * kNominalFrame);
  const Vec3 step = linked_transform->DirectionToWorld(m_prev_frame_move);
  // With the newest sample at the last index, the oldest and farthest one lands at the front,
  // where end_transform is put below.
  m_direction_ix = m_directions_cnt - 1;
  for (int age = 0; age < m_directions_cnt; ++age) {
    Sample(age) = linked_transform->Position() + step * static_cast<float>(age) + kForward * 0.01f;
  }
  if (end_transform) end_transform->SetPosition(m_direction_list.front());
}

void WeaponLaserArc3::OnLateFrame() {
  if (!IsMoving()) return;
  MoveToMount();
  const Vec3 displacement = NextDisplacement();
  PushSample(linked_transform->Position());
  Trace(true);
  // The whole stream shifts by one displacement, so its bends come from where the mount was when
  // each point was pushed.
  for (Vec3& point : m_direction_list) point += displacement;
  // TestStretch only collects hits for this beam, so the damage goes out here, after the points
  // are drawn and moved.
  for (const HitList::Hit& hit : m_hit_enemies) Deliver(hit.collider_object, hit.point);
}

Vec3 WeaponLaserArc3::NextDisplacement() {
  const bool preview = IsInMenuPreview(GetObject());
  const Vec3 wanted = WithY(preview ? preview_direction_weight : direction_weight, 0) * (Clock::Delta() * kBeamSpeed);
  m_prev_frame_move = Lerp(m_prev_frame_move, wanted, Clock::Delta() * smooth);
  const float sway = preview ? preview_direction_weight.y * PreviewSway() : 0;
  return linked_transform->DirectionToWorld(m_prev_frame_move + kRight * sway);
}

// Measures the reach straight from the mount, not along z. The previous point is within reach, so
// the excess cannot be longer than the segment: at distance 352 of 350, with a segment of 4, the
// point goes halfway back.
WeaponLaserArc3::Point WeaponLaserArc3::PointAt(int age, Vec3 previous) {
  const Vec3 point = Sample(age);
  const float excess = Distance(point, linked_transform->Position()) - m_max_length_actual;
  if (age == 0 || excess <= 0) return {point};
  return {Lerp(point, previous, excess / Distance(point, previous)), true};
}

// Notes the targets on the stretch, or just the first in the list with stop_on_hit. The buffer is
// static and shared by these beams, so its content counts only within a call.
std::optional<Vec3> WeaponLaserArc3::TestStretch(Vec3 from, Vec3 to) {
  static std::vector<RayHit> hits;
  Physics::CastRayAll({from, to - from}, Distance(from, to), kEnemyTargetMask, hits);
  for (const RayHit& hit : hits) {
    m_hit_enemies.Add(*hit.object, hit.point);
    if (stop_on_hit) return hit.point;
  }
  return std::nullopt;
}

VANTORA_COMPONENT(WeaponLaserArc4);

void WeaponLaserArc4::Describe(Type<WeaponLaserArc4>& type) {
  type.Base<ArcBeam>()
      .Field("super_damage_ratio", &WeaponLaserArc4::super_damage_ratio)
      .Field("smooth", &WeaponLaserArc4::smooth)
      .Field("spline_power", &WeaponLaserArc4::spline_power)
      .Field("end_light", &WeaponLaserArc4::end_light)
      .Field("end_light_offset", &WeaponLaserArc4::end_light_offset)
      .Field("allow_default_hit_effect", &WeaponLaserArc4::allow_default_hit_effect)
      .Message("OnSetRaycastTarget", &WeaponLaserArc4::OnSetRaycastTarget)
      .Message("OnResetRaycastTarget", &WeaponLaserArc4::OnResetRaycastTarget);
}

void WeaponLaserArc4::OnEnable() {
  InitWeapon();
  OnResetRaycastTarget();
  MoveToMount();
  m_prev_pos = GetObject().Position() + GetObject().Forward() * m_max_length_actual;
  m_random_timer = 0;
}

void WeaponLaserArc4::MoveToMount() {
  GetObject().SetPosition(linked_transform->Position());
  GetObject().SetRotation(linked_transform->Rotation());
}

void WeaponLaserArc4::OnLateFrame() {
  if (!IsMoving()) return;
  MoveToMount();
  m_prev_pos = Lerp(m_prev_pos, AimPoint(), smooth * Clock::SmoothDelta());
  if (line_renderer) DrawCurve();
  if (end_transform) end_transform->SetPosition(m_prev_pos);

  const bool has_target = m_raycast_hit.trans && m_raycast_hit.colido_trans;
  if (end_light) end_light->GetObject().SetActive(has_target);
  if (!has_target) return;
  PlayExplosionAt(explosion_hit, m_prev_pos);
  if (end_light) PlaceEndLight();
  DamageTarget();
}

Vec3 WeaponLaserArc4::AimPoint() {
  const Vec3 origin = GetObject().Position();
  const Vec3 reach = GetObject().Forward() * m_max_length_actual;
  if (!IsInMenuPreview(GetObject())) return m_raycast_hit.trans ? m_raycast_hit.point : origin + reach;

  m_random_timer -= Clock::Delta();
  if (m_random_timer <= 0) {
    m_random_timer = Random().Real(0.9f, 1.1f);
    const Vec3 heading = RandomHeading();
    m_random_pos = WithZ(heading, std::abs(heading.z)) * 20.f;
  }
  return origin + reach * 0.35f - m_random_pos;
}

void WeaponLaserArc4::DrawCurve() {
  const Vec3 start = GetObject().Position();
  const Vec3 forward = GetObject().Forward();
  const Vec3 span = m_prev_pos - start;
  Vec3 approach = forward;
  if (m_raycast_hit.trans || PlayerSpecialWeapon::s_main_menu_preview) {
    // The side is opposite to the target's, which makes the end tangent lean outwards. With
    // forward along z, right along x, a span of (10, 0, 100) and a power of 1, that tangent is
    // (10, 0, 50). Midway the curve is then 4.375 to the right, where a straight line would be at
    // 5.
    const Vec3 side = span.z * forward.x - span.x * forward.z > 0 ? GetObject().Right() : -GetObject().Right();
    approach = side * (Length(Cross(forward, span)) * spline_power);
  }
  const Vec3 start_tangent = (span - forward) / 2.f;
  const Vec3 end_tangent = (span - approach) / 2.f;
  for (int i = 0; i < m_directions_cnt; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(m_directions_cnt - 1);
    line_renderer->SetPoint(
        i, start + span * SmoothStep(t) + start_tangent * (t * Square(1 - t)) + end_tangent * (Square(t) * (t - 1)));
  }
}

void WeaponLaserArc4::PlaceEndLight() {
  const Vec3 inwards = m_raycast_hit.colido_trans->Position() - m_prev_pos;
  const Vec3 offset = LengthSq(inwards) > 0.01f ? Normalized(inwards) * end_light_offset.z + kUp * end_light_offset.y
                                                : end_light_offset;
  end_light->GetObject().SetPosition(m_raycast_hit.trans->Position() + offset);
}

// Both switches are static, so other damage sees them too. They hold for this one delivery and are
// set to true right after it, whatever they were before.
void WeaponLaserArc4::DamageTarget() {
  destroyable::s_allow_material_hit_change = !end_light;
  destroyable::s_allow_hit_effect = allow_default_hit_effect;
  DeliverDamage(m_raycast_hit.colido_trans, damage * Clock::Delta(), stats_weapon_type);
  destroyable::s_allow_material_hit_change = destroyable::s_allow_hit_effect = true;
}

}  // namespace vantora
