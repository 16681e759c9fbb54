// Attacks that ride along with the camera: they come in, stay for a while, and leave.

#include "engine/animation/animation.h"
#include "game/core/platform_utils.h"
#include "game/enemies/attack_formation.h"
#include "game/enemies/enemy_info.h"
#include "game/enemies/spline_controller_ex.h"
#include "game/player/camera_movement.h"
#include "game/player/follow_camera.h"

namespace vantora {
namespace {

// Flies an enemy's root in, keeps it level with the moving camera and flies it out again.
// `DoFollowCameraCR` runs the three stages and asks `FollowFlight` for the places, most of them
// worked out anew each frame because the rail moves on. Running the flight under this name lets
// `StopFollowCamera` end it without touching the component's other routines. `m_following_camera`
// tells the rest of the class that a flight is on.
constexpr MessageName kFollowRoutine = "DoFollowCameraCR";
/// A point further ahead than this is meant to be out of sight, so it recedes on a screen that sees further.
constexpr float kEdgeOfView = 200;
// Used when the lerp time is practically zero; entry and exit then take 4 seconds each.
constexpr float kDefaultLerpRate = 0.25f;

Vec3 Rail() { return camera_movement::s_camera_pos_without_player_offset; }

Vec3 ScreenAllowance(Vec3 wide_offset, float distance) {
  // The reach is added only beyond the limit; a distance of exactly 200 gets none.
  const float reach = distance > kEdgeOfView ? camera_movement::s_attack_z_offset : 0;
  return (PlatformUtils::IsLandscape() ? wide_offset : kZero) + kForward * reach;
}

}  // namespace

/// The places of one such flight. In a formation the root follows the camera itself, and the slot is added afterwards.
struct SplineControllerEx::FollowFlight {
  explicit FollowFlight(const FollowCamera& settings)
      : in_formation(settings.Get<AttackFormation>()),
        rate(settings.follow_lerp_time > 0.001f ? 1 / settings.follow_lerp_time : kDefaultLerpRate),
        offset(settings.m_attack_offset + kUp * camera_movement::kReferenceHeight) {
    // A distance of 0 means unset, and the z of the attack offset stands.
    if (settings.follow_camera_dist != 0) offset.z = settings.follow_camera_dist;
  }

  // Outside a formation, a start x replaces the station's x while a start y is added to its
  // height. With a station x of 5, a start x of 0 gives 5 and one of 12 gives 12.
  Vec3 Entry(const FollowCamera& settings) const {
    const Vec3 start(settings.follow_camera_start_dist_x, settings.follow_camera_start_dist_y,
                     settings.follow_camera_start_dist + setback);
    if (in_formation) return Rail() + start + ScreenAllowance(kZero, settings.follow_camera_start_dist);
    return Vec3(start.x != 0 ? start.x : offset.x, offset.y + start.y, Rail().z + start.z) +
           ScreenAllowance(settings.wide_start_offset, settings.follow_camera_start_dist);
  }

  // Outside a formation only z follows the rail, so sideways and vertical camera moves don't carry
  // the enemy along.
  Vec3 Station() const { return (in_formation ? Rail() : offset + kForward * Rail().z) + kForward * setback; }

  /// For `Exit`, from where the enemy is when it sets off.
  Vec3 ExitOffset(const FollowCamera& settings, Vec3 position) const {
    // In a formation `Exit` adds the whole rail position, so the base is zero. Otherwise x and y
    // start from the enemy's place and z is counted from the rail.
    const Vec3 base = in_formation ? kZero : position;
    const Vec3 end(settings.follow_camera_end_dist_x != 0 ? settings.follow_camera_end_dist_x : base.x,
                   base.y + settings.follow_camera_end_dist_y, settings.follow_camera_end_dist + setback);
    const Vec3 allowance = ScreenAllowance(settings.wide_end_offset, settings.follow_camera_end_dist);
    return end + (in_formation ? allowance : WithZ(allowance, 0));
  }

  Vec3 Exit(Vec3 exit_offset) const { return exit_offset + (in_formation ? Rail() : kForward * Rail().z); }

  bool in_formation;
  float rate;
  Vec3 offset;
  float setback = camera_movement::s_landscape_z_offset;
};

// Without a holder or settings on it, a flight in progress simply goes on.
void SplineControllerEx::OnSetFollowCamera(Ref<Object> holder) {
  if (const Ref<FollowCamera> settings = holder ? holder->Get<FollowCamera>() : nullptr) SetFollowCamera(settings);
}

void SplineControllerEx::SetFollowCamera(FollowCamera* settings) {
  follow_camera = settings;
  if (m_following_camera) {
    // Turns the present place into a start distance, without the setback that `Entry` adds again.
    // With the root at z 150, the rail at 100 and a setback of 10 this is 40, and 100 + 40 + 10 is
    // 150 again. It is written into the settings object itself.
    follow_camera->follow_camera_start_dist =
        EnemyRoot().Position().z - Rail().z - camera_movement::s_landscape_z_offset;
    StopFollowCamera();
  }
  StartFollowing();
}

void SplineControllerEx::StartFollowing() { StartRoutine(DoFollowCameraCR(), kFollowRoutine); }

void SplineControllerEx::StopFollowCamera() {
  StopRoutines(kFollowRoutine);
  m_following_camera = false;
}

Routine SplineControllerEx::DoFollowCameraCR() {
  m_following_camera = true;
  const Ref<Object> root = EnemyRoot();
  const FollowFlight flight(*follow_camera);

  // Worked out once: the enemy leaves a fixed point in the world for a station that moves. `left`
  // runs from 1 to 0, so the blend begins at the entry.
  const Vec3 entry = flight.Entry(*follow_camera);
  for (float left = 1; left > 0;) {
    root->SetPosition(Lerp(flight.Station(), entry, SmoothStep(left)));
    left -= flight.rate * Clock::Delta();
    co_await NextFrame();
  }

  // "OnStopAttack" cuts this stage short, but an entry under way is completed first.
  for (float left = follow_camera->follow_camera_stay_time; left > 0 && !m_stop_attack;) {
    left -= Clock::Delta();
    root->SetPosition(flight.in_formation ? flight.Station() : WithZ(root->Position(), flight.Station().z));
    co_await NextFrame();
  }

  // Both are taken once, after the stay, so the exit starts exactly where the enemy is. Only the
  // far end goes on moving with the rail.
  const Vec3 exit_offset = flight.ExitOffset(*follow_camera, root->Position());
  const Vec3 departure = flight.in_formation ? flight.Station() : root->Position();
  for (float left = 1; left > 0;) {
    root->SetPosition(Lerp(flight.Exit(exit_offset), departure, SmoothStep(left)));
    left -= flight.rate * Clock::Delta();
    co_await NextFrame();
  }

  AnimFinished();
  // Dropped after `AnimFinished`, so code that runs from there still sees the flight as on.
  m_following_camera = false;
}

void SplineControllerEx::FollowingCameraWaitForAnimStart(float start_delay) {
  if (start_delay != 0 && m_animation) StartRoutine(DelayedFollowStartCR(start_delay));
}

Routine SplineControllerEx::DelayedFollowStartCR(float start_delay) {
  // The time is read and the pose sampled while the clip still plays; after `Stop` there may be
  // nothing left to resume from.
  const float time = GetAnimationTime();
  m_animation->Sample();
  m_animation->Stop();
  co_await Seconds(start_delay);
  EnemyRoot().SetParent(nullptr);
  m_animation->Play(kPathClip);
  if (const Ref<ClipState> state = PathState()) state->time = time;
}

Object& SplineControllerEx::EnemyRoot() const { return m_enemy_info ? m_enemy_info->GetObject() : GetObject().Root(); }

}  // namespace vantora
