/*
 * Looks after an enemy on its path, from the start call to its removal or its handover to physics.
 * `StartAnimation` and `StartSplineEx` both reset the tracking, after which `UpdateInternal` turns
 * the change of pose between frames into smoothed speeds. Delay, pause and end of a clip run in
 * one routine, which normally closes with `AnimFinished`. Destruction cuts across this through
 * `m_destroyed` and `m_path_destroyed`, so code that resumes after a wait has to allow for either
 * having changed.
 */
#include "game/enemies/spline_controller_ex.h"

#include "engine/animation/animation.h"
#include "engine/render/camera.h"
#include "engine/world/type.h"
#include "game/enemies/enemy_info.h"
#include "game/enemies/spline.h"
#include "game/player/camera_movement.h"
#include "game/player/follow_camera.h"

namespace vantora {
namespace {

/// The share of each frame's measurement in the smoothed speeds.
constexpr float kSpeedSmoothing = 0.2f;
constexpr float kBelowTheWorld = -2000;
// In viewport units, where 0 is the bottom edge and 1 the top: a tenth of the screen's height
// below it.
constexpr float kBelowTheScreen = -0.1f;

}  // namespace

VANTORA_COMPONENT(SplineControllerEx);

void SplineControllerEx::Describe(Type<SplineControllerEx>& type) {
  type.Field("AutoStart", &SplineControllerEx::AutoStart)
      .Field("DestroyAtEnd", &SplineControllerEx::DestroyAtEnd)
      .Field("DestroyAtCamera", &SplineControllerEx::DestroyAtCamera)
      .Field("SplineParent", &SplineControllerEx::SplineParent)
      .Field("follow_camera", &SplineControllerEx::follow_camera)
      .Watch("m_state", &SplineControllerEx::m_state)
      .Watch("m_speed_vector", &SplineControllerEx::m_speed_vector)
      .Watch("m_following_camera", &SplineControllerEx::m_following_camera)
      .Message("OnSpawn", &SplineControllerEx::OnSpawn)
      .Message("OnStopAttack", &SplineControllerEx::OnStopAttack)
      .Message("OnSetFollowCamera", &SplineControllerEx::OnSetFollowCamera)
      .Message("OnDestroyMy", &SplineControllerEx::OnDestroyMy)
      .Message("AnimFinished", &SplineControllerEx::AnimFinished)
      .Message("SplineFinished", &SplineControllerEx::SplineFinished);
}

void SplineControllerEx::OnCreate() {
  m_animation = Get<Animation>();
  m_enemy_info = GetObject().Root().Get<EnemyInfo>();
  if (follow_camera)
    follow_camera->SetAttackOffset({0, GetObject().Position().y - camera_movement::kReferenceHeight, 0});
}

// Pooled enemies are advanced by their manager; only one that starts its own clip needs the frame callback.
void SplineControllerEx::OnStart() {
  SetEnabled(AutoStart && !SplineParent);
  if (AutoStart && SplineParent) {
    StartSplineEx(SplineParent, kZero, 0);
  } else if (AutoStart) {
    StartAnimation();
  }
  // A flight may already have been started through `SetFollowCamera`. A second one would have two
  // routines setting the root's position.
  if (follow_camera && !m_following_camera) StartFollowing();
}

void SplineControllerEx::OnFrame() {
  if (Clock::Delta() != 0) UpdateInternal();
}

// Readies a pooled object for its next use. `m_destroyed` must be cleared here, or
// `DoDestructPhysical` would return at once in the new life. The tracking fields are left to
// `ResetPath`, when a path starts.
void SplineControllerEx::OnSpawn() {
  follow_camera = nullptr;
  m_state = eSplineState::RESET;
  m_destroyed = m_following_camera = m_dogfight = m_stop_attack = false;
  m_anim_end_state = eAnimEndState::AES_DEFAULT;
}

void SplineControllerEx::ResetPath(Vec3 previous_position) {
  m_prev_pos = previous_position;
  m_speed_vector = kZero;
  m_check_destroyed_time = 0;
  m_path_destroyed = false;
  // Makes the next `UpdateInternal` record a pose without measuring, so the jump to the start of
  // the path doesn't count as speed.
  m_first_frame = true;
}

void SplineControllerEx::StartAnimation() { ResetPath(GetObject().Position()); }

void SplineControllerEx::StartSplineEx(Spline* spline, Vec3 pos_offset, float time_offset) {
  // A failed start changes nothing but `mCurrentIdx`: state, parent and offsets stay as they were,
  // and "OnSplineStart" isn't sent.
  mCurrentIdx = spline ? spline->CalcStartIndex(time_offset, 1) : -1;
  if (mCurrentIdx == -1) return;
  SplineParent = spline;
  m_state = eSplineState::ONCE;
  m_pos_offset = pos_offset;
  mCurrentTime = m_time_offset = time_offset;
  ResetPath(kZero);
  GetObject().Send("OnSplineStart");
}

// The first call after a reset only stores the pose, even with no time passed or no clip playing.
// Later calls need both, which also keeps the divisions by `delta` off zero. While no clip plays,
// the last speed stands.
void SplineControllerEx::UpdateInternal() {
  const float delta = Clock::Delta();
  const bool first = std::exchange(m_first_frame, false);
  if (!first && (delta == 0 || !IsAnimating())) return;

  const Vec3 position = GetObject().Position();
  const Quat rotation = GetObject().Rotation();
  if (!first) {
    const Vec3 from = ToEuler(m_prev_rot);
    const Vec3 to = ToEuler(rotation);
    // Taken per axis as the short way round: from 350 to 10 degrees is a turn of 20, not -340.
    const Vec3 turn(DeltaAngle(from.x, to.x), DeltaAngle(from.y, to.y), DeltaAngle(from.z, to.z));
    // At a steady 10 units a second, starting from zero, this gives 2, then 3.6, then 4.88. The
    // share is per frame, so the lag in seconds depends on the frame rate.
    m_speed_vector = Lerp(m_speed_vector, (position - m_prev_pos) / delta, kSpeedSmoothing);
    m_rotation_speed = Lerp(m_rotation_speed, turn / delta, kSpeedSmoothing);
  }
  m_prev_pos = position;
  m_prev_rot = rotation;
}

void SplineControllerEx::WaitForAnimEnd(float end_time, float start_delay, PathPause pause, bool pinned) {
  StartRoutine(WaitForAnimEndCR(end_time, start_delay, pause, pinned));
}

// In one piece, because waiting on a routine for each stage would lose a frame at every join.
Routine SplineControllerEx::WaitForAnimEndCR(float end_time, float start_delay, PathPause pause, bool pinned) {
  if (start_delay != 0 && PathState()) {
    co_await NextFrame();
    const float time = GetAnimationTime();
    // A speed of 0 holds the clip where it is, and the old speed is kept for `ResumePath`.
    const float speed = std::exchange(PathState()->speed, 0.f);
    co_await Seconds(start_delay);
    // If it was destroyed during the delay, the clip must stay stopped. The loops below then end
    // at once, because nothing is playing.
    if (!m_destroyed) ResumePath(time, speed, pinned);
  }

  if (pause.time > 0 && PathState()) {
    // Read after the delay has been dealt with, so it is the restored speed and not the 0 of the
    // hold.
    const float full_speed = PathState()->speed;
    const float blend = pause.blend_time;
    // The slowing is part of `pause.time`: with a time of 5 and a blend of 1, it runs 4 seconds at
    // full speed and slows during the fifth.
    for (float left = pause.time - blend; IsAnimating() && (left -= Clock::Delta()) > 0;) co_await NextFrame();
    for (float left = blend; left > 0 && IsAnimating();) {
      left -= Clock::Delta();
      SetPathSpeed(Lerp(pause.speed, full_speed, left / blend));
      co_await NextFrame();
    }
    for (float left = pause.sustain; left > 0 && IsAnimating(); left -= Clock::Delta()) co_await NextFrame();
    // The same ramp with the two speeds swapped, back up to full speed. The wait after it compares
    // against the clip's own time, since the pause has put that out of step with the clock.
    for (float left = blend; left > 0 && IsAnimating();) {
      left -= Clock::Delta();
      SetPathSpeed(Lerp(full_speed, pause.speed, left / blend));
      co_await NextFrame();
    }
    while (IsAnimating() && GetAnimationTime() < end_time) co_await NextFrame();
  } else {
    while (IsAnimating() && (end_time = std::max(end_time - Clock::Delta(), 0.f)) > 0) co_await NextFrame();
  }

  // In a dog fight the routine neither finishes the path nor removes the enemy.
  if (m_dogfight) co_return;
  // `end_time` counts down to 0 only without a pause. An enemy with both flags then skips
  // `AnimFinished` and flies on until it is off the screen. If the clip was stopped early, some
  // time is left over and `AnimFinished` does run.
  if (!(DestroyAtCamera && DestroyAtEnd && end_time == 0)) AnimFinished();
  if (!DestroyAtCamera) co_return;
  while (!HasLeftScreen()) co_await NextFrame();
  RemoveFromPlay(GetObject(), m_enemy_info);
}

void SplineControllerEx::ResumePath(float time, float speed, bool pinned) {
  if (pinned && m_enemy_info) {
    m_enemy_info->Unpin();
    GetObject().SetLocalPosition(kZero);
    GetObject().SetLocalRotation(kNoRotation);
  }
  m_animation->Play(kPathClip);
  // Set after `Play`, so that the time and speed apply to the run it has just started.
  if (const Ref<ClipState> state = PathState()) {
    state->time = time;
    state->speed = speed;
  }
}

// An object that has fallen far enough counts as gone even without a camera; otherwise no camera
// means it hasn't left.
bool SplineControllerEx::HasLeftScreen() const {
  const Vec3 position = GetObject().Position();
  if (position.y <= kBelowTheWorld) return true;
  if (!camera_movement::s_camera) return false;
  const Vec3 seen = camera_movement::s_camera->WorldToViewport(position);
  // The depth test comes first because a point behind the camera has no meaningful height on the
  // screen.
  return seen.z > 0 && seen.y < kBelowTheScreen;
}

// `AES_STAY` or an earlier destruction keeps the object whatever `DestroyAtEnd` says, and
// `AES_HIDE` removes it even when that is false. With `AES_DEFAULT`, `DestroyAtEnd` decides.
void SplineControllerEx::AnimFinished() {
  m_state = eSplineState::STOPPED;
  const bool stays = m_anim_end_state == eAnimEndState::AES_STAY || m_destroyed ||
                     (!DestroyAtEnd && m_anim_end_state != eAnimEndState::AES_HIDE);
  if (stays) {
    if (m_animation) m_animation->Stop();
    GetObject().Send("MakePhysical");
    SetEnabled(false);
  } else if (m_enemy_info) {
    m_enemy_info->DeactivateEnemy();
  }
  // Cleared last, so that whatever the calls above run can still read the speed.
  m_speed_vector = kZero;
}

// Unlike `AnimFinished`, this goes by `DestroyAtEnd` alone and doesn't send "MakePhysical".
void SplineControllerEx::SplineFinished() {
  m_state = eSplineState::STOPPED;
  GetObject().Send("OnSplineFinished");
  if (!DestroyAtEnd) {
    SetEnabled(false);
  } else if (m_enemy_info) {
    m_enemy_info->DeactivateEnemy();
  }
  m_speed_vector = kZero;
}

// Either value ends a ride with the camera, which would otherwise go on placing the root each
// frame.
void SplineControllerEx::SetDogFight(bool dogfight) {
  m_dogfight = dogfight;
  if (m_following_camera) StopFollowCamera();
}

// While the time isn't 0, `SetPathDestroyed` only takes note. With 3 seconds of protection and a
// path destroyed after 1, the enemy turns physical at 3.
Routine SplineControllerEx::SetCheckDestroyedTimeCR(float seconds) {
  m_check_destroyed_time = seconds;
  if (seconds == 0) co_return;
  co_await Seconds(seconds);
  m_check_destroyed_time = 0;
  CheckDestroyedPath();
}

void SplineControllerEx::SetPathDestroyed() {
  m_path_destroyed = true;
  if (m_check_destroyed_time != 0) return;
  GetObject().Send("OnPathDestroy");
  CheckDestroyedPath();
}

void SplineControllerEx::CheckDestroyedPath() {
  // Once `m_destroyed` is set, `DoDestructPhysical` has already ended the path.
  if (!m_path_destroyed || m_destroyed) return;
  m_state = eSplineState::STOPPED;
  SplineParent = nullptr;
  GetObject().Send("MakePhysical");
}

// Works once per spawn. Stopping the clip lets a waiting end-of-path routine fall through its
// loops to the screen test. A flight with the camera is stopped in any case, since it would keep
// moving the root against the physics.
void SplineControllerEx::DoDestructPhysical() {
  if (std::exchange(m_destroyed, true)) return;
  SplineParent = nullptr;
  m_state = eSplineState::STOPPED;
  if (m_animation) m_animation->Stop();
  // Otherwise the end-of-path routine goes on, to remove the wreck once it has left the screen.
  if (follow_camera || !DestroyAtCamera) StopAllRoutines();
}

Ref<ClipState> SplineControllerEx::PathState() const { return m_animation ? m_animation->State(kPathClip) : nullptr; }

float SplineControllerEx::GetAnimationTime() const {
  const Ref<ClipState> state = PathState();
  return state ? state->time : 0;
}

void SplineControllerEx::SetPathSpeed(float speed) {
  if (const Ref<ClipState> state = PathState()) state->speed = speed;
}

bool SplineControllerEx::IsAnimating() const { return m_animation && m_animation->IsPlaying(); }

eEnemyType SplineControllerEx::GetEnemyType() const {
  return m_enemy_info ? m_enemy_info->enemy_type : eEnemyType::NONE;
}

}  // namespace vantora
