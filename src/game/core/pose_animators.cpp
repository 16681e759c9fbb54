/*
 * Components that rewrite an object's pose in every frame from a target, the player's plane, a
 * curve, fixed values or measured speed. Looking at a target, rolling along a curve and drifting
 * happen in OnFrame; the others work in OnLateFrame. Those that can aim at the player fetch its
 * transform once, at creation or start, while RotationFromPlayer asks the player controller each
 * time. A missing reference means that the step is skipped.
 */
#include "game/core/pose_animators.h"

#include "engine/world/type.h"
#include "game/player/player_controller.h"

namespace vantora {

VANTORA_COMPONENT(LookAtTargetMy);
VANTORA_COMPONENT(RotationCurve);
VANTORA_COMPONENT(RotationFromPlayer);
VANTORA_COMPONENT(PositionRotationSet);
VANTORA_COMPONENT(position_shift);
VANTORA_COMPONENT(ScaleToTarget);
VANTORA_COMPONENT(Shadow);
VANTORA_COMPONENT(SpeedPositionOffset);

namespace {

// The length is compared squared, so pins shorter than 0.00001 count as none.
bool PinsAnything(Vec3 pins) { return LengthSq(pins) >= 1e-10f; }

// Replaces only the axes whose pin is not 0: pins (0, 5, 0) turn (1, 2, 3) into (1, 5, 3). A pin
// of 0 therefore means free, not held at 0.
Vec3 Pinned(Vec3 value, Vec3 pins) {
  for (int axis = 0; axis < 3; ++axis) {
    if (pins[axis] != 0) value[axis] = pins[axis];
  }
  return value;
}

}  // namespace

void LookAtTargetMy::Describe(Type<LookAtTargetMy>& type) {
  type.Field("smooth", &LookAtTargetMy::smooth)
      .Field("axis_xyz", &LookAtTargetMy::axis_xyz)
      .Field("target_transform", &LookAtTargetMy::target_transform)
      .Field("target_player", &LookAtTargetMy::target_player)
      .Message("OnDestroyMy", &LookAtTargetMy::OnDestroyMy)
      .Message("StopRotation", &LookAtTargetMy::StopRotation)
      .Message("StopRotationNull", &LookAtTargetMy::StopRotation);
}

void LookAtTargetMy::OnStart() {
  if (target_player) target_transform = player_controller::s_player_transform;
  // Nothing else sets this flag, so a target assigned after the start of a component that had none
  // is not followed.
  m_alive = target_transform;
}

void LookAtTargetMy::OnFrame() {
  if (!m_alive || !target_transform) return;
  Vec3 direction = target_transform->Position() - GetObject().Position();
  if (smooth != 0 || axis_xyz != 0) direction.y = 0;
  const Quat facing = LookRotation(direction);
  // Each frame covers a share of the remaining turn: smooth 5 at 0.02 seconds covers a tenth. A
  // smooth of 0 would give a share of 0 and never turn, so it snaps instead.
  GetObject().SetRotation(smooth == 0 ? facing : Slerp(GetObject().Rotation(), facing, Clock::Delta() * smooth));
}

void RotationCurve::Describe(Type<RotationCurve>& type) {
  type.Field("animated_object", &RotationCurve::animated_object)
      .Field("curve", &RotationCurve::curve)
      .Field("anim_time", &RotationCurve::anim_time);
}

RotationCurve::RotationCurve() : curve(Curve::Through({{0, 0}, {10, 10}})) {}

void RotationCurve::OnFrame() {
  // Time runs on even without an object to roll. As anim_time is also a field, it can start part
  // of the way along the curve.
  anim_time += Clock::Delta();
  if (animated_object) animated_object->SetLocalEuler(WithZ(animated_object->LocalEuler(), curve.Evaluate(anim_time)));
}

void RotationFromPlayer::Describe(Type<RotationFromPlayer>& type) {
  type.Field("m_transform", &RotationFromPlayer::m_transform);
}

void RotationFromPlayer::OnEnable() {
  if (!m_transform) m_transform = GetObject();
}

void RotationFromPlayer::OnLateFrame() {
  // With no time passing, the pose is left as it is.
  if (Clock::Delta() == 0 || !m_transform || !player_controller::s_instance) return;
  if (const Ref<Object> plane = player_controller::s_instance->GetPlaneModelTransform()) {
    // Only the rotation of the plane model within its parent is copied, so turns of the objects
    // above it are not included.
    m_transform->SetLocalRotation(plane->LocalRotation());
  }
}

void PositionRotationSet::Describe(Type<PositionRotationSet>& type) {
  type.Field("set_pos", &PositionRotationSet::set_pos).Field("set_rot", &PositionRotationSet::set_rot);
}

void PositionRotationSet::OnLateFrame() {
  if (PinsAnything(set_pos)) GetObject().SetPosition(Pinned(GetObject().Position(), set_pos));
  // With no angle pinned, the rotation is not passed through Euler angles at all.
  if (PinsAnything(set_rot)) GetObject().SetEuler(Pinned(GetObject().Euler(), set_rot));
}

void position_shift::Describe(Type<position_shift>& type) { type.Field("pos_shift", &position_shift::pos_shift); }

// Scaling by the frame time keeps the drift independent of the frame rate: 3 units a second moves
// 0.06 in 0.02 seconds.
void position_shift::OnFrame() { GetObject().Move(pos_shift * Clock::Delta()); }

void ScaleToTarget::Describe(Type<ScaleToTarget>& type) {
  type.Field("target", &ScaleToTarget::target)
      .Field("target_player", &ScaleToTarget::target_player)
      .Field("scale_ratio", &ScaleToTarget::scale_ratio);
}

void ScaleToTarget::OnCreate() {
  if (target_player) target = player_controller::s_player_transform;
}

void ScaleToTarget::OnLateFrame() {
  constexpr float kLeastChangeSq = 0.01f;
  if (!target) return;
  const Vec3 reach = target->Position() - GetObject().Position();
  // Skips changes of less than 0.1 units, as the limit is squared. The comparison is with the last
  // reach applied, not that of the last frame, so slow movement adds up until it is shown.
  if (DistanceSq(reach, m_applied) < kLeastChangeSq) return;
  m_applied = reach;
  GetObject().SetRotation(FromToRotation(kRight, reach));
  // Only x is stretched: at the default ratio, a distance of 100 gives a scale of 0.54.
  GetObject().SetLocalScale(WithX(GetObject().LocalScale(), Length(reach) * scale_ratio));
}

void Shadow::Describe(Type<Shadow>& type) {
  type.Field("shadow", &Shadow::shadow)
      .Field("shadow_pos", &Shadow::shadow_pos)
      .Message("OnSpawn", &Shadow::OnSpawn)
      .Message("OnDestroyMy", &Shadow::OnDestroyMy);
}

void Shadow::OnDestroyMy() {
  // Stops the late update until OnSpawn enables it again.
  SetEnabled(false);
  if (shadow) shadow->SetActive(false);
}

void Shadow::OnLateFrame() {
  if (shadow) shadow->SetPosition(WithY(GetObject().Position(), shadow_pos.y));
}

void SpeedPositionOffset::Describe(Type<SpeedPositionOffset>& type) {
  type.Field("offset_dumping", &SpeedPositionOffset::offset_dumping)
      .Field("axis_weight", &SpeedPositionOffset::axis_weight)
      .Field("offset_min", &SpeedPositionOffset::offset_min)
      .Field("offset_max", &SpeedPositionOffset::offset_max);
}

void SpeedPositionOffset::OnStart() {
  m_parent = GetObject().Parent();
  if (!m_parent) m_parent = GetObject();
  // Without this, the first frame would measure a jump from the initial value as speed.
  m_parent_position = m_parent->Position();
}

void SpeedPositionOffset::OnLateFrame() {
  constexpr float kNewSpeedShare = 0.8f;
  if (!m_parent) return;
  const float step = Clock::Delta();
  const Vec3 moved = m_parent->Position() - m_parent_position;
  m_parent_position = m_parent->Position();
  // A frame of no length would divide by zero, so the old speed is kept. Otherwise the new speed
  // weighs 80%: going from rest to a steady 10 gives 8, then 9.6.
  if (step != 0) m_speed = Lerp(m_speed, moved / step, kNewSpeedShare);

  // Speed in the parent's own axes: sideways both ways, forwards only, and nothing vertical.
  const Vec3 drive(Dot(m_speed, m_parent->Right()), 0, std::max(Dot(m_speed, m_parent->Forward()), 0.f));
  m_offset += drive * axis_weight * step;
  // The loss grows with the offset, so it settles near drive times weight divided by
  // offset_dumping: a steady 20 with both at 1 ends at about 20.
  m_offset -= m_offset * offset_dumping * step;
  for (int axis = 0; axis < 3; ++axis) m_offset[axis] = Clamp(m_offset[axis], offset_min[axis], offset_max[axis]);
  // Replaces the local position outright, so one set in the scene is not kept.
  GetObject().SetLocalPosition(m_offset);
}

}  // namespace vantora
