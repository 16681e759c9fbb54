/*
 * Takes the camera off its rail for pose blends, clip animations, paths and shakes, and brings it
 * back. Each blend or animation goes through BeginBlend, which overwrites the shared timer and
 * start pose, so the latest one wins. The StartAnimation routine only times an animation and
 * switches its phases; UpdateInternal calls the update methods that place the camera. Poses are
 * also handed to the plane through player_controller's statics, so that its height under the
 * camera blends over the same time. Shakes only add to m_shake_frame_sum, which OnBeforeCull
 * applies.
 */
#include "engine/animation/animation.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/scripting/event_camera_animation.h"
#include "game/scripting/event_camera_position.h"

namespace vantora {
namespace {

using Player = player_controller;

// LoadClip adds the clip under this name, and IsPlayingAnimation and SampleAnimation look it up by
// the same one.
constexpr std::string_view kClipState = "anim_1";
/// The blend-out starts this long before it must, and a clip is never sampled closer to its end.
constexpr float kClipEndMargin = 0.1f;
/// Seconds of an animation that are kept clear of both blends.
constexpr float kLeastUnblendedTime = 1;
constexpr float kSplineBlendInTime = 4;
constexpr float kSplineBlendOutTime = 2;
constexpr float kSplineLandscapeFov = 47;

// Such a clip has no end of its own, so StartAnimation waits for a stop or a newer animation.
bool IsLooping(Wrap wrap) { return wrap == Wrap::Loop || wrap == Wrap::PingPong; }

/// Has the plane blend to another height under the camera.
void BlendPlayerHeight(float seconds, float end_offset_y) {
  Player::s_lerp_len = Player::s_lerp_timer = seconds;
  // Starting from the present offset lets a new height blend interrupt an older one without a
  // jump.
  Player::s_lerp_start_player_cam_offset_y = Player::s_player_cam_offset_y;
  Player::s_lerp_end_player_cam_offset_y = end_offset_y;
}

void RecordPlayerPose() {
  Player::s_lerp_start_player_pos = Player::s_player_pos;
  if (Player::s_player_transform) Player::s_lerp_start_player_rot = Player::s_player_transform->Rotation();
}

void RollPlayer(float degrees) {
  // The pose is recorded even for a roll of 0, before the player is told to start its own blend.
  RecordPlayerPose();
  Player::s_lerp_roll_degrees = degrees;
  if (degrees != 0 && Player::s_instance) Player::s_instance->StartPositionLerp();
}

void RestoreRailPose() {
  // With z at 0 the next StartPositionLerp has no old offset to take out of the rail position.
  camera_movement::s_forced_cam_pos = WithZ(Player::cam_start_position, 0);
  camera_movement::s_forced_cam_rot = Player::cam_start_rotation;
}

}  // namespace

// Pose blends

void camera_movement::BeginBlend(float seconds) {
  // Lowers the blend-out flag, so BeginAnimationBlendOut has to raise it after this call. With 0
  // seconds IsBlending stays false and no blend step is taken.
  m_lerp_anim_end = false;
  m_anim_lerp_timer = m_anim_lerp_len = seconds;
  m_anim_start_fov = m_camera->field_of_view;
  m_lerp_start_cam_pos = s_camera_pos_without_player_offset;
  m_lerp_start_cam_rot = s_camera_rot_without_tailgunner_offset;
}

// Returns the weight that the starting pose still has.
float camera_movement::AdvanceBlend(float end_fov) {
  m_anim_lerp_timer = std::max(m_anim_lerp_timer - Clock::Delta(), 0.f);
  // Divides by the blend's length, so callers test IsBlending first. With 0.5 of 2 seconds left,
  // 0.25 goes into the smoothing; at the end the weight is 0.
  const float weight = SmoothStep(m_anim_lerp_timer / m_anim_lerp_len);
  // The starting pose travels with the rail too; otherwise the blend would hold the camera back
  // against the mission.
  m_lerp_start_cam_pos.z += RailStep();
  if (m_anim_fov != 0) m_camera->field_of_view = Lerp(end_fov, m_anim_start_fov, weight);
  return weight;
}

void camera_movement::StartPositionLerp(Vec3 camera_position, Vec3 camera_rotation, float anim_fov,
                                        float player_cam_offset_y, float blend_time, bool reset_z_pos,
                                        bool move_along_camera_dir, float airplane_roll_degrees) {
  BeginBlend(blend_time);
  m_move_along_camera_dir = move_along_camera_dir;
  // A scripted field of view gets the tall-screen addition here, while m_camera_fov already
  // contains it.
  m_anim_fov = anim_fov != 0 ? s_fov_offset + anim_fov : m_camera_fov;

  // Has to be read before the next line replaces the old offset. With the camera at z 500 and an
  // old offset of 20, the rail is at 480, and a new pose with z 35 ends at 515. With reset_z_pos
  // the old offset stays in and the end is 535.
  const float rail_z = s_camera_pos_without_player_offset.z - (reset_z_pos ? 0 : s_forced_cam_pos.z);
  // A pose written at height 100 becomes 120 in a mission whose camera starts at 150.
  s_forced_cam_pos = camera_position + kUp * (Player::cam_start_position.y - kReferenceHeight);
  s_forced_cam_rot = FromEuler(camera_rotation);
  m_lerp_end_cam_pos = s_forced_cam_pos + kForward * rail_z;

  BlendPlayerHeight(blend_time, player_cam_offset_y != 0 ? player_cam_offset_y : Player::s_start_player_cam_offset_y);
  RollPlayer(airplane_roll_degrees);
}

void camera_movement::StartPositionRestoreLerp(float blend_time, float position_z, float airplane_roll_degrees) {
  BeginBlend(blend_time);
  m_move_along_camera_dir = false;
  m_anim_fov = m_camera_fov;
  // Takes the last pose's offset out of z, so it must come before RestoreRailPose sets that offset
  // to 0.
  m_lerp_end_cam_pos =
      WithZ(Player::cam_start_position, s_camera_pos_without_player_offset.z + position_z - s_forced_cam_pos.z);
  RestoreRailPose();
  BlendPlayerHeight(blend_time, Player::s_start_player_cam_offset_y);
  RollPlayer(airplane_roll_degrees);
}

void camera_movement::UpdatePositionLerp() {
  if (!IsBlending()) return;
  const float weight = AdvanceBlend(m_anim_fov);
  m_lerp_end_cam_pos.z += RailStep();
  // Both ends have moved by the same rail step, so at weight 0 the camera is exactly on the end
  // pose and the rail carries on from there.
  GetObject().SetPosition(Lerp(m_lerp_end_cam_pos, m_lerp_start_cam_pos, weight));
  GetObject().SetRotation(Lerp(s_forced_cam_rot, m_lerp_start_cam_rot, weight));
}

// Animations

Ref<Animation> camera_movement::GetRailAnimation() const {
  const Ref<Object> parent = GetObject().Parent();
  return parent ? parent->Get<Animation>() : nullptr;
}

bool camera_movement::IsPlayingAnimation() const {
  // A stop time of 0 marks that no animation runs; the update methods end one by setting it.
  if (m_animation_stop_time == 0) return false;
  const Ref<Animation> animation = GetRailAnimation();
  return animation && animation->State(kClipState);
}

Routine camera_movement::StartAnimation(Ref<EventCameraAnimation> cam_anim) {
  // If an older animation is still inside its routine, this asks it to give up. The older one
  // lowers the flag as it leaves.
  m_cancel_prev_anim = std::exchange(m_inside_camera_anim, true);
  m_anim_stop = false;
  if (Player::s_instance) Player::s_instance->ResetPlaneRotation();
  if (!cam_anim->triggers_enabled) m_triggers_enabled = false;

  const float duration = LoadClip(*cam_anim);
  const auto room_beside = [duration](float other) { return std::max(duration - other - kLeastUnblendedTime, 0.f); };
  const float wanted_blend_out = std::max(cam_anim->blend_time_end, 0.f);
  // The blend-out has first claim on the time. A clip of 4 seconds that wants 2 for each gets 4 -
  // 2 - 1 = 1 to blend in and 2 to blend out. One of 2.5 seconds gets 0 and 1.5.
  const float blend_in = Clamp(cam_anim->blend_time_start, 0, room_beside(wanted_blend_out));
  const float blend_out = std::min(wanted_blend_out, room_beside(blend_in));
  BeginAnimationBlendIn(*cam_anim, blend_in);
  // Saved before the clip's own value is set, to be put back when the blend-out begins.
  const float far_clip = m_camera->far_clip;
  const bool sets_far_clip = cam_anim->clip_far > 0.1f;
  if (sets_far_clip) m_camera->far_clip = cam_anim->clip_far;

  // The flag that this routine has just raised for an older one must not end this one, hence the first frames' grace.
  float time_left = IsLooping(cam_anim->wrap_mode) ? kInfinity : duration - blend_out - kClipEndMargin;
  // A 5 second clip with a 2 second blend-out stays here for about 2.9 seconds. A looping one
  // leaves only through StopAnimation or a newer animation.
  for (int frames = 0; time_left > 0 && !m_anim_stop && !(m_cancel_prev_anim && frames > 2); ++frames) {
    co_await NextFrame();
    time_left -= Clock::Delta();
  }
  // The newer animation owns the blend and m_inside_camera_anim by now, so the older one leaves
  // without starting a blend-out.
  if (std::exchange(m_cancel_prev_anim, false)) co_return;

  BeginAnimationBlendOut(blend_out);
  if (sets_far_clip) m_camera->far_clip = far_clip;
  // Runs after the blend-out has begun, so that whatever the trigger starts replaces it and not
  // the other way round.
  if (cam_anim->on_anim_end && RunAnimationEndTrigger(*cam_anim->on_anim_end)) co_return;

  if (!cam_anim->triggers_enabled) {
    // Keeps the triggers off until the camera is back on the rail, not just until the clip ends.
    for (time_left = blend_out; time_left > 0; time_left -= Clock::Delta()) {
      co_await NextFrame();
      if (std::exchange(m_cancel_prev_anim, false)) co_return;
    }
    m_triggers_enabled = true;
  }
  m_inside_camera_anim = false;
}

// Returns how many seconds it will play.
float camera_movement::LoadClip(const EventCameraAnimation& cam_anim) {
  m_animation_time = cam_anim.animation_start_time;
  // Speed 0 counts as 1, which also keeps the division below valid.
  m_animation_speed = cam_anim.animation_speed != 0 ? cam_anim.animation_speed : 1;
  m_animation_stop_time = cam_anim.animation_stop_time;
  if (cam_anim.animation_obj && cam_anim.animation_clip) {
    const Ref<ClipState> state = cam_anim.animation_obj->AddClip(*cam_anim.animation_clip, kClipState);
    state->speed = m_animation_speed;
    state->weight = 1;
    state->time = m_animation_time;
    cam_anim.animation_obj->SetWrap(cam_anim.wrap_mode);
    if (m_animation_stop_time == 0) m_animation_stop_time = state->Length();
  }
  // Clip time turned into real time: from 2 to 10 at speed 2 lasts 4 seconds. A stop time of 0 has
  // been replaced by the clip's length above, if there is a clip.
  return (m_animation_stop_time - m_animation_time) / m_animation_speed;
}

void camera_movement::BeginAnimationBlendIn(const EventCameraAnimation& cam_anim, float seconds) {
  BeginBlend(seconds);
  m_anim_local_position = cam_anim.local_position;
  m_anim_local_rotation = cam_anim.local_rotation;
  m_anim_fov = cam_anim.fov != 0 ? cam_anim.fov : m_camera->field_of_view;
  // Here 0 leaves the plane's height and roll as they are, whereas StartPositionLerp takes 0 as
  // the mission's own height.
  if (cam_anim.player_cam_offset_y == 0) return;
  BlendPlayerHeight(seconds, cam_anim.player_cam_offset_y);
  Player::s_lerp_roll_degrees = cam_anim.airplane_roll_degrees;
}

void camera_movement::BeginAnimationBlendOut(float seconds) {
  BeginBlend(seconds);
  m_lerp_anim_end = true;
  // During a blend-out this is the goal. Only its z matters, since
  // UpdateAnimatedCameraLerpToNormal takes x and y from the rail.
  if (m_anim_stop) m_lerp_start_cam_pos = m_anim_stop_end_pos;
  RestoreRailPose();
  BlendPlayerHeight(seconds, Player::s_start_player_cam_offset_y);
}

// True if another animation has taken over.
bool camera_movement::RunAnimationEndTrigger(Object& trigger) {
  const Ref<EventCameraAnimation> next = trigger.Get<EventCameraAnimation>();
  const bool chained = next && next->IsEnabled();
  // Lowered before the message is sent, so that the next StartAnimation doesn't raise the cancel
  // flag against this routine, which returns by itself.
  if (chained) m_inside_camera_anim = false;
  trigger.Send("OnRunTrigger");
  if (chained) return true;

  // A pose that the trigger has just asked for becomes the goal of the blend-out.
  m_lerp_anim_end = true;
  // BeginBlend lowers m_lerp_anim_end, so without raising it again a blend begun by the trigger
  // would have UpdateInternal play the clip on rather than leave it.
  if (trigger.Get<EventCameraPosition>()) m_lerp_start_cam_pos = m_lerp_end_cam_pos;
  if (trigger.Get<EventCameraAnimationStop>()) m_lerp_start_cam_pos = m_anim_stop_end_pos;
  return false;
}

void camera_movement::StopAnimation(const Object* end_pos_trans) {
  // Only leaves a request: StartAnimation sees it after its next frame and begins the blend-out
  // towards the position stored here.
  m_anim_stop = true;
  m_anim_stop_end_pos = s_camera_pos_without_player_offset;
  if (end_pos_trans) m_anim_stop_end_pos.z = end_pos_trans->Position().z;
}

void camera_movement::SampleAnimation(float time) {
  const Ref<Animation> animation = GetRailAnimation();
  // Callers must have found IsPlayingAnimation true, since neither the animation nor its state is
  // tested here.
  const Ref<ClipState> state = animation->State(kClipState);
  state->time = time;
  animation->Sample(*state);
  // The last frame's blend wrote a world position and rotation. Setting the local ones again puts
  // the camera back in its place under the animated parent.
  GetObject().SetLocalPosition(m_anim_local_position);
  GetObject().SetLocalEuler(m_anim_local_rotation);
}

void camera_movement::UpdateAnimatedCamera() {
  // A frame without time would make UpdateYawRate divide by 0.
  if (Clock::Delta() == 0) return;
  m_animation_time += Clock::Delta() * m_animation_speed;
  if (!IsLooping(GetRailAnimation()->wrap) && m_animation_time >= m_animation_stop_time) {
    // The camera keeps its last pose for this frame, and from the next one UpdateInternal uses the
    // rail.
    m_animation_stop_time = 0;
    return;
  }
  SampleAnimation(m_animation_time);
  if (IsBlending()) {
    const float weight = AdvanceBlend(m_anim_fov);
    // The weight belongs to the starting pose, so the camera eases from the moving rail into the
    // clip.
    GetObject().SetPosition(Lerp(GetObject().Position(), m_lerp_start_cam_pos, weight));
    GetObject().SetRotation(Lerp(GetObject().Rotation(), m_lerp_start_cam_rot, weight));
  }
  UpdateYawRate();
}

void camera_movement::UpdateAnimatedCameraLerpToNormal() {
  m_animation_time += Clock::Delta() * m_animation_speed;
  // A clip that stops at 5 is held at 4.9 while the blend-out finishes.
  const float last_time = IsLooping(GetRailAnimation()->wrap) ? kInfinity : m_animation_stop_time - kClipEndMargin;
  SampleAnimation(std::min(m_animation_time, last_time));
  if (IsBlending()) {
    const float weight = AdvanceBlend(m_camera_fov);
    m_lerp_start_cam_pos = WithZ(s_forced_cam_pos, m_lerp_start_cam_pos.z);
    // The ends are swapped against the blend-in: weight 1 is the animation and 0 the rail.
    GetObject().SetPosition(Lerp(m_lerp_start_cam_pos, GetObject().Position(), weight));
    GetObject().SetRotation(Lerp(s_forced_cam_rot, GetObject().Rotation(), weight));
    if (Clock::Delta() != 0) UpdateYawRate();
  }
  // A blend-out of 0 seconds gets here on its first update, so the animation ends at once.
  if (m_anim_lerp_timer == 0) m_animation_stop_time = 0;
}

void camera_movement::UpdateYawRate() {
  const Vec3 forward = GetObject().Forward();
  const float turned = Angle(forward, m_prev_camera_dir) * Sign(Cross(forward, m_prev_camera_dir).y);
  // Averages the new rate with the last one to even out jumps: after 10 degrees a second, a turn
  // of 1 degree in 0.05 seconds gives (10 + 20) / 2 = 15.
  s_camera_rot_speed.y = (s_camera_rot_speed.y + turned / Clock::Delta()) / 2;
  m_prev_camera_dir = forward;
}

// Paths

void camera_movement::BeginSplineBlend(float seconds, float end_offset_y) {
  BlendPlayerHeight(seconds, end_offset_y);
  RecordPlayerPose();
  Player::s_lerp_start_cam_pos = GetObject().Position();
  Player::s_lerp_start_cam_rot = GetObject().Rotation();
}

void camera_movement::OnSplineStart() {
  s_spline_cam = true;
  // The present height is passed as the goal too, so the plane keeps its height during the path.
  BeginSplineBlend(kSplineBlendInTime, Player::s_player_cam_offset_y);
  Player::s_lerp_start_fov = m_camera->field_of_view;
  Player::s_lerp_end_fov = PlatformUtils::IsLandscape() ? kSplineLandscapeFov : m_camera_fov;
}

void camera_movement::OnSplineFinished() {
  s_spline_cam = false;
  BeginSplineBlend(kSplineBlendOutTime, s_spline_end_to_default ? Player::s_start_player_cam_offset_y
                                                                : Player::s_lerp_end_player_cam_offset_y);
  if (!s_spline_end_to_default) return;
  // Comes after BeginSplineBlend, which records the present rotation as the blend's start; the
  // other way round, the path's last rotation would be lost.
  GetObject().SetRotation(Player::cam_start_rotation);
  RestoreRailPose();
  Player::s_lerp_start_fov = m_camera->field_of_view;
  Player::s_lerp_end_fov = m_camera_fov;
}

// Shakes

void ShakeInfo::Describe(Type<ShakeInfo>& type) {
  type.Field("fade_in_time", &ShakeInfo::fade_in_time)
      .Field("sustain_time", &ShakeInfo::sustain_time)
      .Field("fade_out_time", &ShakeInfo::fade_out_time)
      .Field("amplitude", &ShakeInfo::amplitude)
      .Field("frequency", &ShakeInfo::frequency);
}

void camera_movement::StartCameraShake(const ShakeInfo& shake_info) { StartRoutine(CameraShakeCR(shake_info)); }

// Takes the settings by value, because the routine runs on for frames after StartCameraShake has
// returned.
Routine camera_movement::CameraShakeCR(ShakeInfo shake_info) {
  struct Stage {
    float length, from, to;
  };
  const Stage stages[] = {
      {shake_info.fade_in_time, 0, 1}, {shake_info.sustain_time, 1, 1}, {shake_info.fade_out_time, 1, 0}};
  float shake_time = 0;
  for (const Stage& stage : stages) {
    // A stage of length 0 is skipped before its length can be a divisor. Halfway through a 0.5
    // second fade-in the strength is 0.5.
    for (float time = 0; time < stage.length;) {
      AddShake(shake_info, Lerp(stage.from, stage.to, time / stage.length), shake_time);
      time += Clock::Delta();
      // Runs on across the stages, so the wave doesn't start over when a fade ends.
      shake_time += Clock::Delta();
      co_await NextFrame();
    }
  }
}

void camera_movement::AddShake(const ShakeInfo& shake_info, float fade_value, float shake_time) {
  for (int axis = 0; axis < 3; ++axis) {
    const float wave = std::sin(2 * kPi * shake_info.frequency[axis] * shake_time);
    // Adds to the sum, so shakes that overlap build on each other. At frequency 2 an axis first
    // reaches its full amplitude after 0.125 seconds.
    m_shake_frame_sum[axis] += wave * shake_info.amplitude[axis] * fade_value;
  }
}

}  // namespace vantora
