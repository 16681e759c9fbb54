/*
 * Turns an object a little each frame about one local axis. OnEnable runs Init, then derives
 * m_speed from rot_speed with optional random changes; OnFrame turns by m_speed until a stop
 * message makes it fade or ends it.
 */
#include "game/core/rotator.h"

#include "engine/math/random.h"
#include "engine/physics/body.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(rotator);

void rotator::Describe(Type<rotator>& type) {
  type.Field("rot_speed", &rotator::rot_speed)
      .Field("rot_object", &rotator::rot_object)
      .Field("axis_front_right_up", &rotator::axis_front_right_up)
      .Field("on_enable_reset_rot", &rotator::on_enable_reset_rot)
      .Field("randomize_start_rot", &rotator::randomize_start_rot)
      .Field("randomize_start_speed_percentage", &rotator::randomize_start_speed_percentage)
      .Field("randomize_start_rot_dir", &rotator::randomize_start_rot_dir)
      .Message("StopRotation", &rotator::StopRotation)
      .Message("StopRotationNull", &rotator::StopRotationNull)
      .Message("OnDestroyMy", &rotator::OnDestroyMy);
}

void rotator::Init() {
  if (std::exchange(m_initialized, true)) return;
  if (!rot_object) rot_object = GetObject();
  m_axis = axis_front_right_up == RotationAxis::Front   ? kForward
           : axis_front_right_up == RotationAxis::Right ? kRight
                                                        : kUp;
  // Recorded once, before OnEnable's random turn, so that a reset does not add up earlier turns.
  m_start_rotation = rot_object->LocalRotation();
}

void rotator::OnEnable() {
  Init();
  m_alive = true;
  m_slowing = false;
  if (on_enable_reset_rot && rot_object) rot_object->SetLocalRotation(m_start_rotation);
  if (randomize_start_rot) Turn(Random().Real(0, 360));

  m_speed = rot_speed;
  const float spread = randomize_start_speed_percentage / 100;
  // A percentage of 20 gives a factor from 0.8 to 1.2.
  if (spread != 0) m_speed *= Random().Real(1 - spread, 1 + spread);
  if (randomize_start_rot_dir && Random().Int(0, 2) == 0) m_speed = -m_speed;
}

void rotator::OnFrame() {
  if (!m_alive) return;
  // Loses a share of the remaining speed: 2% in a frame of 0.02 s, so it fades gradually.
  if (m_slowing) m_speed -= m_speed * Clock::Delta();
  Turn(m_speed * 360 * Clock::Delta());
}

// Uses rot_speed, so the random spread, direction and slowing in m_speed have no effect.
void rotator::Simulate(float time_step) { Turn(rot_speed * 360 * time_step); }

void rotator::StopRotation(Ref<Object> sender) {
  if (sender == rot_object) m_slowing = true;
}

void rotator::OnDestroyMy() {
  if (!m_alive) return;
  m_slowing = true;
  // With a Body, this component stops turning the object at once instead of slowing it.
  if (rot_object && rot_object->Get<Body>()) m_alive = false;
}

void rotator::Turn(float degrees) {
  if (rot_object) rot_object->RotateLocal(AngleAxis(degrees, m_axis));
}

}  // namespace vantora
