/*
 * Moves an object between its own first pose and the marker's. `PositionLerp` and `RotationSlerp`
 * count time in `OnFrame` and switch their own object off at the end, while `PositionLerpCr` runs
 * a routine and leaves its object on. Each records the first pose before it starts a movement,
 * since `InvertMovement` goes back to it.
 */
#include "game/core/marker_movers.h"

#include "engine/world/type.h"
#include "game/player/player_controller.h"

namespace vantora {

VANTORA_COMPONENT(PositionLerp);
VANTORA_COMPONENT(PositionLerpCr);
VANTORA_COMPONENT(RotationSlerp);

namespace {

template <class Mover>
Type<Mover>& DescribeMover(Type<Mover>& type) {
  return type.Field("animated_object", &Mover::animated_object)
      .Field("anim_length", &Mover::anim_length)
      .Message("StartMovement", &Mover::StartMovement)
      .Message("InvertMovement", &Mover::InvertMovement);
}

}  // namespace

void PositionLerp::Describe(Type<PositionLerp>& type) { DescribeMover(type); }

void PositionLerp::OnStart() {
  if (animated_object) m_default_start = animated_object->Position();
  StartMovement();
}

void PositionLerp::MoveTo(Vec3 end) {
  m_time = 0;
  m_end = end;
  // Starts from where the object is now, so turning back half way causes no jump, though it still
  // takes the full `anim_length`.
  if (animated_object) m_start = animated_object->Position();
}

void PositionLerp::OnFrame() {
  // Leaving before the division also covers an `anim_length` of 0. With a length of 1 and frames
  // of 0.25, the shares are 0, 0.25, 0.5 and 0.75, and the next frame switches off.
  if (m_time >= anim_length) return GetObject().SetActive(false);
  if (animated_object) animated_object->SetPosition(Lerp(m_start, m_end, m_time / anim_length));
  m_time += Clock::Delta();
}

void PositionLerpCr::Describe(Type<PositionLerpCr>& type) {
  DescribeMover(type)
      .Field("on_awake", &PositionLerpCr::on_awake)
      .Field("change_position", &PositionLerpCr::change_position)
      .Field("change_rotation", &PositionLerpCr::change_rotation)
      .Field("smooth", &PositionLerpCr::smooth);
}

void PositionLerpCr::OnCreate() {
  if (!animated_object) return;
  m_default_position = animated_object->Position();
  m_default_rotation = animated_object->Rotation();
  if (on_awake) StartMovement();
}

void PositionLerpCr::MoveTo(Vec3 position, Quat rotation) {
  if (!animated_object) return;
  // Two routines at once would both write the object's pose.
  m_movement.Stop();
  m_movement = StartRoutine(MoveCR(position, rotation));
}

Routine PositionLerpCr::MoveCR(Vec3 end_position, Quat end_rotation) {
  const Vec3 start_position = animated_object->Position();
  const Quat start_rotation = animated_object->Rotation();
  const auto place = [this](Vec3 position, Quat rotation) {
    // The object may go away while the routine waits between frames, so it is tested at each
    // placement.
    if (!animated_object) return;
    if (change_position) animated_object->SetPosition(position);
    if (change_rotation) animated_object->SetRotation(rotation);
  };

  for (float time = 0; time < anim_length;) {
    const float share = smooth ? SmoothStep(time / anim_length) : time / anim_length;
    place(Lerp(start_position, end_position, share), Slerp(start_rotation, end_rotation, share));
    // Time stands still during a pause, but the routine goes on placing the object where it was.
    if (!player_controller::s_paused) time += Clock::Delta();
    co_await NextFrame();
  }
  // The loop ends before a share of 1, so this sets the exact pose. With an `anim_length` of 0 it
  // is the whole movement.
  place(end_position, end_rotation);
}

void RotationSlerp::Describe(Type<RotationSlerp>& type) { DescribeMover(type); }

void RotationSlerp::OnStart() {
  // `StartMovement` reads this as its starting rotation, so it has to be set first.
  if (animated_object) m_default_start = animated_object->Rotation();
  StartMovement();
}

void RotationSlerp::Turn(Quat start, Quat end) {
  m_time = 0;
  m_start = start;
  m_end = end;
}

void RotationSlerp::OnFrame() {
  if (m_time >= anim_length) return GetObject().SetActive(false);
  if (animated_object) animated_object->SetRotation(Slerp(m_start, m_end, SmoothStep(m_time / anim_length)));
  m_time += Clock::Delta();
}

}  // namespace vantora
