/*
 * Turns touch, tilt, mouse or keys into the plane's place in the world. ChooseControllsType
 * settles which scheme steers, and Steer moves the target m_screen_pos by it. FollowTarget
 * confines that target and lets m_cur_screen_pos trail it; PlacePlane then casts a ray through the
 * trailing point onto the flight plane. The speed of the trailing point becomes move_speed, from
 * which UpdateAttitude takes pitch and bank, so placing has to come before tilting. Points are
 * kept in pixels and speeds in screen heights, which makes the plane handle alike on screens of
 * different sizes.
 */
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/core/gui_settings.h"
#include "game/core/input_my.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"
#include "game/player/tail_gunner_controller.h"
#include "game/rendering/render_settings_my.h"

namespace vantora {
namespace {

using enum eControllsType;

// In screen heights, or screen heights a second.
constexpr float kKeySpeed = 400.f / 480;
// Caps the trailing point in FollowTarget at about 1.67 screen heights a second, which is 1800
// pixels on a screen 1080 high.
constexpr float kTopScreenSpeed = 800.f / 480;
constexpr float kMouseStep = 1.f / 480;
constexpr float kMouseTakeOverDistance = 0.05f;
constexpr float kFingerOffset = 0.1f;

constexpr float kAxisTakeOver = 0.5f;
constexpr float kMoveSpeedPerScreenHeight = 150;
// In units of move_speed. At 150 per screen height this needs 1.33 heights a second downwards,
// below the cap of 1.67 heights, or 250.
constexpr float kTurnOverSpeed = -200;
constexpr float kTurnOverRate = 3;
constexpr float kCameraSlideTime = 0.5f;
constexpr float kCameraSlideRate = 3.33332f;
constexpr float kLeastShadowDrop = 75;

/// Screens more than twice as wide as high lose their top corners, where nothing could be reached to shoot at.
float WideScreenMargin(float y) {
  constexpr float kTan30 = 0.57735f;
  const Vec2 screen = Screen::Size();
  if (screen.y < 1 || screen.x <= 2 * screen.y) return 0;
  // The margin grows towards the top along a slanted edge. On 2400 by 1000 it is 200 pixels at the
  // top, 171 at y = 950, and nothing below about y = 654.
  return std::max(0.f, (screen.x - 2 * screen.y) / 2 - kTan30 * (screen.y - y));
}

/// From nothing at 3:4 to all of it at 9:16.
float CameraSlideShare() {
  if (PlatformUtils::IsiPad() || PlatformUtils::IsLandscape()) return 0;
  // A 2:3 screen gives 0.44, which lets the camera slide 10 of its 22.5 units.
  const float share = InverseLerp(3.f / 4, 9.f / 16, Screen::Size().x / Screen::Size().y);
  return share < 0.01f ? 0 : share;
}

float BeyondDeadZone(float value, float dead_zone) {
  // Subtracting the zone makes the output grow from 0 at its edge instead of jumping: with a zone
  // of 0.028, a tilt of 0.05 gives 0.022.
  return std::abs(value) < dead_zone ? 0 : value - Sign(value) * dead_zone;
}

}  // namespace

void player_controller::SetControllsType(eControllsType controlls_type) {
  s_controlls_type = controlls_type;
  if (s_instance) s_instance->m_use_controlls_type = controlls_type;
}

void player_controller::SetControllsSensitivity(float slider) {
  constexpr float kLeast = 0.1f;
  constexpr float kMost = 0.6f;
  // The stored value is the tilt needed for full speed, so it runs against the slider: 0.6 gives
  // 0.1, a gain of 10, and 0.1 gives 0.6, a gain of 1.67.
  s_controlls_sensitivity = slider < kLeast ? kMost : kLeast + kMost - std::min(slider, kMost);
  s_acc_sens_x = 1 / s_controlls_sensitivity;
  // A rest position near the end of the wrist's travel must still reach full speed that way.
  s_acc_sens_min_y = 1 / std::min(s_controlls_sensitivity, s_controlls_zero_pos + 1);
  // With the rest at -0.5 there is 0.8 of travel this way and 0.5 the other. A sensitivity of 0.6
  // therefore stays 0.6 here, but is cut to 0.5 for the line above.
  s_acc_sens_max_y = 1 / std::min(s_controlls_sensitivity, 0.3f - s_controlls_zero_pos);
}

eControllsType player_controller::GetUsedControllsType() {
  return s_instance ? s_instance->m_use_controlls_type : CTRL_TOUCH;
}

void player_controller::InitControllsByResolutionAndOrientation() {
  PlatformUtils::InitByResolutionAndOrientation();
  FollowScreenSize();
  const Vec2 screen = Screen::Size();
  const bool landscape = PlatformUtils::IsLandscape();
  s_min_touch_pos_x = landscape ? 0.03f * screen.x : 10;
  s_max_touch_pos_x = landscape ? 0.97f * screen.x : screen.x - 10;
  s_max_touch_pos_y = 0.95f * screen.y;
  acceleration_tilt = screen.y * kKeySpeed;
  s_camera_out_death_zone = CameraSlideShare() * s_camera_out_death_zone_max;
  m_finger_touch_offset_y = screen.y * kFingerOffset;
}

void player_controller::SetScreenSpeedSmoothTime(float seconds) {
  screen_speed_smooth_time = seconds == 0 ? m_screen_speed_smooth_time_orig : seconds;
}

void player_controller::ResetPlaneRotation() {
  if (m_plane_transform) m_plane_transform->SetLocalRotation(kNoRotation);
}

void player_controller::FollowScreenSize() {
  const Vec2 screen = Screen::Size();
  // The new size is stored even when nothing is scaled. On the first call the old size is still
  // zero, so the points are left alone.
  const Vec2 before = std::exchange(m_steering_screen, screen);
  if (before.x < 1 || before.y < 1 || before == screen) return;
  // Left in pixels of the old size, the plane would fly off a smaller window, where the player cannot see what it
  // flies into, or jump in from the edge of a larger one.
  const Vec3 scale(screen / before, 1);
  m_screen_pos *= scale;
  m_cur_screen_pos *= scale;
  m_rel_screen_start_pos *= scale;
  m_screen_speed_smooth *= scale;
}

void player_controller::ResetSteering() {
  // Noted together with the new points; with an older size kept here, FollowScreenSize would
  // rescale points that already fit the screen.
  m_steering_screen = Screen::Size();
  m_screen_pos = m_cur_screen_pos = Vec3(m_steering_screen * Vec2(0.5f, 0.2f), 0);
  m_screen_speed = {};
  m_screen_speed_smooth = kZero;
  m_cam_rel_pos_speed_smooth = 0;
  ResetAttitude();
  m_prev_mouse_pos = Input::MousePosition();
  ResetLastTouchTime();
  // Replaces the configured scheme itself, so it must come before the copy below.
  if (PlatformUtils::IsStandalone()) s_controlls_type = CTRL_KEYBOARD_OR_JOYSTICK;
  m_use_controlls_type = s_controlls_type;
}

void player_controller::ResetAttitude() {
  m_local_roll = m_local_roll_2 = kZero;
  m_tilt_speed_smooth_x = m_tilt_speed_smooth_z = 0;
}

void player_controller::UpdateCameraOffsetBlend() {
  if (s_lerp_timer == 0 || s_lerp_len == 0) return;
  // Stopping at exactly 0 matters, because the timer is compared with 0 here and in UpdateAttitude
  // to tell whether a blend runs.
  s_lerp_timer = std::max(s_lerp_timer - Clock::Delta(), 0.f);
  // Runs from 1 to 0, so the start values fade out. Halfway through, left is 0.5 and a roll of 720
  // degrees has 360 to go.
  const float left = SmoothStep(s_lerp_timer / s_lerp_len);
  s_player_cam_offset_y = Lerp(s_lerp_end_player_cam_offset_y, s_lerp_start_player_cam_offset_y, left);
  if (s_lerp_roll_degrees != 0) {
    m_plane_transform->SetLocalEuler(WithZ(m_plane_transform->LocalEuler(), left * s_lerp_roll_degrees));
  }
  // The script's roll has ended level, so the smoothing in UpdateAttitude starts again from level
  // instead of from a bank it held before.
  if (s_lerp_timer == 0) ResetAttitude();
}

// A finger brings back the configured scheme; without one, whichever of the mouse and the keys moves takes over. Tilt
// holds for as long as the device reads its tilt. Where nothing reads, as on a phone without the sensor, tilt would
// push the plane to the top of the screen, so it waits where it is meanwhile: a finger steers it as by touch, and the
// mouse and the keys take over as ever.
void player_controller::ChooseControllsType() {
  Vec3 unused;
  const bool unread_tilt = s_controlls_type == CTRL_TILT && !PlatformUtils::GetAccelerationInput(unused);
  if (s_controlls_type == CTRL_TILT && !unread_tilt) m_use_controlls_type = CTRL_TILT;
  if (m_use_controlls_type == CTRL_TILT && unread_tilt) m_use_controlls_type = CTRL_JOYPAD;
  const Vec2 mouse = Input::MousePosition();
  const bool steering = IsFingerSteering();
  if (steering) m_use_controlls_type = unread_tilt ? CTRL_TOUCH : s_controlls_type;
  // While a finger is down the reference follows the pointer, so movement during the touch does
  // not count towards a mouse takeover.
  if (steering || PlatformUtils::GetLockedFingerId() != PlatformUtils::kNoFinger) {
    m_prev_mouse_pos = mouse;
    return;
  }
  if (m_use_controlls_type == CTRL_TILT) return;

  if (InputMy::CanHaveMouse() && m_use_controlls_type != CTRL_MOUSE) {
    // For a second after the finger lifts, the pointer is still only tracked. After that it must
    // move 5% of the screen's height, 54 pixels on 1080, to take over.
    if (m_last_touch_time < 1) {
      m_prev_mouse_pos = mouse;
    } else if (Distance(mouse, m_prev_mouse_pos) > kMouseTakeOverDistance * Screen::Height()) {
      m_use_controlls_type = CTRL_MOUSE;
    }
  }
  if (m_use_controlls_type == CTRL_KEYBOARD_OR_JOYSTICK) return;
  if (std::max(std::abs(InputMy::GetHorizontalAxisRaw()), std::abs(InputMy::GetVerticalAxisRaw())) > kAxisTakeOver) {
    m_use_controlls_type = CTRL_KEYBOARD_OR_JOYSTICK;
    // Measured afresh from here; the old reference could lie far away and give the steering
    // straight back to the mouse.
    m_prev_mouse_pos = mouse;
  }
}

bool player_controller::IsFingerSteering() { return PlatformUtils::GetTouchFingerId() != PlatformUtils::kNoFinger; }

void player_controller::Steer(float real_delta) {
  if (!m_controls_enabled) {
    // The slide fades by a share of itself: at 60 frames a second, each frame takes off a sixtieth
    // of what is left.
    s_cam_rel_pos_x -= real_delta * s_cam_rel_pos_x;
    m_cam_transform->Move(kRight * s_cam_rel_pos_x);
    return;
  }
  switch (m_use_controlls_type) {
    case CTRL_TOUCH: return SteerByTouch();
    case CTRL_TILT: return SteerByTilt(real_delta);
    case CTRL_RELATIVE: return SteerByRelativeTouch();
    case CTRL_KEYBOARD_OR_JOYSTICK: return SteerByKeys(real_delta);
    case CTRL_MOUSE:
      if (!GuiHud::IsWeaponSelectionDynamicActive()) m_screen_pos = Vec3(FollowMouse(m_screen_pos), 0);
      return;
    // The scheme for tilt without a reading: the target stays where it is.
    case CTRL_JOYPAD: return;
  }
}

void player_controller::SteerByTouch() {
  const Vec2 finger = PlatformUtils::GetMovingTouchPos();
  float offset = m_finger_touch_offset_y;
  // The offset is down to a fifth at the bottom edge and whole again from a fifth of the screen's
  // height.
  if (TailGunnerController::IsOn() && TailGunnerController::s_instance) {
    // It shrinks towards the bottom edge, or the gunner could not aim there.
    offset = TailGunnerController::s_instance->GetFingerTouchOffset() * Lerp(0.2f, 1, 5 * finger.y / Screen::Height());
  }
  m_screen_pos = {finger.x, finger.y + offset, 0};
}

void player_controller::SteerByTilt(float real_delta) {
  Vec3 tilt;
  PlatformUtils::GetAccelerationInput(tilt);
  // MoveTarget takes 1 as full speed. At the default gain of 1/0.35, a tilt of 0.2 gives 0.172 /
  // 0.35, or about half.
  const float sideways = BeyondDeadZone(tilt.x, s_acc_death_zone_x) * s_acc_sens_x;
  float forward = BeyondDeadZone(tilt.y - s_controlls_zero_pos, s_acc_death_zone_y);
  // The gain is infinite when the rest position lies at the very end of its range.
  if (forward != 0) forward = Clamp(forward * (forward > 0 ? s_acc_sens_max_y : s_acc_sens_min_y), -1e6f, 1e6f);
  MoveTarget({sideways, 0, forward}, real_delta * acceleration_tilt);
}

void player_controller::SteerByRelativeTouch() {
  const Vec3 finger(PlatformUtils::GetMovingTouchPos() * gui_settings::s_relative_sensitivity, 0);
  if (PlatformUtils::GetTouchBegan() || PlatformUtils::GetTouchBeganFromWeaponButton()) {
    // The anchor is the plane's place minus the finger's, so the plane does not jump to a new
    // touch. It uses the scaled finger position, as the sum below does.
    m_rel_screen_start_pos = m_screen_pos - finger;
  }
  if (!IsFingerSteering()) return;
  // The anchor gives way at the edges, so that the plane answers at once when the finger turns back.
  const Vec3 wanted = m_rel_screen_start_pos + finger;
  m_screen_pos = InsideAllowedArea(wanted);
  // If the wish is 1100 and the edge 1070, the anchor drops by 30, and a finger going back by 10
  // brings the plane to 1060 at once.
  m_rel_screen_start_pos += m_screen_pos - wanted;
}

void player_controller::SteerByKeys(float real_delta) {
  const Vec3 axes(InputMy::GetHorizontalAxisRaw(), 0, InputMy::GetVerticalAxisRaw());
  MoveTarget(GuiHud::IsWeaponSelectionDynamicActive() ? kZero : axes,
             real_delta * acceleration_tilt * gui_settings::s_keyboard_sensitivity);
}

void player_controller::MoveTarget(Vec3 direction, float distance) {
  // Keeps diagonals from being faster: (1, 1) becomes 0.71 on both axes, while a half-pushed stick
  // keeps its half.
  input_dir = ClampLength(direction, 1);
  m_screen_pos += Vec3(input_dir.x, input_dir.z, 0) * distance;
}

Vec2 player_controller::FollowMouse(Vec2 position) {
  if (gui_settings::s_mouse_use_system || !Screen::IsFullScreen()) return Input::MousePosition();
  const Vec2 moved(Input::Axis("Mouse X"), Input::Axis("Mouse Y"));
  return position + moved * (gui_settings::s_mouse_sensitivity * Screen::Height() * kMouseStep);
}

Vec3 player_controller::InsideAllowedArea(Vec3 point) {
  // Height is settled first, because the side margins depend on it.
  const float y = Clamp(point.y, 0, s_max_touch_pos_y);
  const float margin = WideScreenMargin(y);
  return {Clamp(point.x, s_min_touch_pos_x + margin, s_max_touch_pos_x - margin), y, 0};
}

void player_controller::FollowTarget(float real_delta) {
  const float height = Screen::Size().y;
  // The confined point is stored back, so keys held against an edge pile up no distance that would
  // have to be undone before the plane turns.
  m_screen_pos = InsideAllowedArea(m_screen_pos);
  m_cur_screen_pos = SmoothDamp(m_cur_screen_pos, m_screen_pos, m_screen_speed_smooth, screen_speed_smooth_time,
                                kTopScreenSpeed * height, real_delta);
  m_screen_speed = Vec2(m_screen_speed_smooth) / height;
}

void player_controller::SlideCamera(float real_delta) {
  const float range = s_camera_out_death_zone;
  if (m_controls_enabled && range > 0) {
    // The middle of the screen means no slide and the edges the full range. With a range of 22.5,
    // a plane three quarters across asks for 11.25.
    const float wanted = Lerp(-range, range, m_cur_screen_pos.x / Screen::Width());
    s_cam_rel_pos_x = SmoothDamp(s_cam_rel_pos_x, wanted, m_cam_rel_pos_speed_smooth, kCameraSlideTime,
                                 range * kCameraSlideRate, real_delta);
  } else if (m_controls_enabled) {
    s_cam_rel_pos_x = 0;
  }
  ApplyCameraSlide();
}

void player_controller::ApplyCameraSlide() {
  // Turned by the camera's yaw alone, so the slide stays level and sideways to its heading even
  // when it pitches or rolls.
  m_cam_transform->Move(AngleAxis(m_cam_transform->Euler().y, kUp) * (kRight * s_cam_rel_pos_x));
}

float player_controller::PerspectiveYaw(float screen_x) {
  const float levelness = Length(WithY(camera_movement::s_camera_transform->Forward(), 0));
  // A level camera with a field of view of 60 on a 9:16 screen gives 16.9 degrees at the right
  // edge. The steeper the camera looks down, the smaller the yaw, until it is 0 straight down.
  return (screen_x - 0.5f) * camera_movement::s_camera->field_of_view * Screen::Width() / Screen::Height() * levelness;
}

void player_controller::UpdateYaw() {
  const bool corrected = s_perspective_correction && !PlayerSpecialWeapon::s_main_menu_preview;
  m_perspective_correction_euler_angle_y = corrected ? PerspectiveYaw(m_cur_screen_pos.x / Screen::Width()) : 0;
  GetObject().SetEuler(WithY(GetObject().Euler(), m_cam_transform->Euler().y + m_perspective_correction_euler_angle_y));
}

void player_controller::PlacePlane() {
  const Vec3 eye = m_cam_transform->Position();
  // Also the fallback: if the ray misses the flight plane, the plane sits at the camera with no
  // speed.
  camera_movement::s_camera_pos = m_player_pos = eye;
  move_speed = kZero;

  // With the gunner on, the steering point no longer moves the plane, which is held at the middle
  // near the bottom edge.
  const Vec2 point = TailGunnerController::IsOn() ? Screen::Size() * Vec2(0.5f, 0.05f) : Vec2(m_cur_screen_pos);
  // From the eye: the camera's own ray starts on its near plane, which a low camera may have beyond the flight plane.
  const Ray ray(eye, m_camera->ScreenRay(point).direction);
  float distance = 0;
  if (Plane(kUp, eye + kUp * s_player_cam_offset_y).Cast(ray, distance)) {
    m_player_pos = WithY(ray.At(distance), eye.y + s_player_cam_offset_y);
    m_rel_pos = WithY(m_player_pos - eye, 0);
    move_speed = Vec3(m_screen_speed.x, 0, m_screen_speed.y) * kMoveSpeedPerScreenHeight;
  }
  GetObject().SetPosition(m_player_pos);
  s_player_pos = m_player_pos;
  // The normal points down, so the offset is the height itself, without a change of sign.
  s_player_plane.offset = s_player_height = m_player_pos.y;
}

void player_controller::UpdateAttitude(float real_delta) {
  // Half of max_speed gives half the angle; at or beyond it the clamp holds the limit.
  tilt_around_x = Clamp(move_speed.z * tilt_angle_x / max_speed, -tilt_angle_x, tilt_angle_x);
  tilt_around_z = Clamp(move_speed.x * tilt_angle_z / max_speed, -tilt_angle_z, tilt_angle_z);

  // A hard pull back turns the plane over, and it levels out by finishing the loop.
  float& loop = m_local_roll.x;
  const bool turning_over = move_speed.z < kTurnOverSpeed;
  if (turning_over && loop > 45) loop -= 360;
  // -180 and 180 look the same, so this jump is not seen, and the plane then runs down from 180 to
  // 0, onward in the same direction. A turn of less than 45 degrees simply goes back.
  if (!turning_over && loop < -45) loop += 360;
  loop = Lerp(loop, turning_over ? -180 : 0, real_delta * kTurnOverRate);

  const bool rolled_by_script = s_lerp_timer != 0 && s_lerp_roll_degrees != 0;
  if (!rolled_by_script) {
    // A turning camera pushes the bank before it is smoothed, so the plane leans in the turn and
    // then settles.
    const float bank = m_local_roll_2.z + 0.25f * camera_movement::s_camera_rot_speed.y;
    m_local_roll_2.z = SmoothDampAngle(bank, -tilt_around_z, m_tilt_speed_smooth_z, tilt_smooth_time,
                                       tilt_smooth_max_speed, real_delta);
    m_local_roll_2.x = SmoothDampAngle(m_local_roll_2.x, tilt_around_x, m_tilt_speed_smooth_x, tilt_smooth_time,
                                       tilt_smooth_max_speed, real_delta);
    // The loop is added after the smoothing, which therefore does not see its jumps of 360.
    m_plane_transform->SetLocalEuler({m_local_roll_2.x + loop, 0, m_local_roll_2.z});
  }
  UpdateShadow();
}

void player_controller::UpdateShadow() {
  if (!plane_shadow || !plane_shadow->IsActive()) return;
  const Vec3 position = GetObject().Position();
  // The lower of the two wins. With a shadow height of 0, a plane at 100 casts it at 0, and one at
  // 50 casts it at -25.
  s_shadow_pos = WithY(position, std::min(position.y - kLeastShadowDrop, RenderSettingsMy::s_airplane_shadow_height));
  plane_shadow->SetPosition(s_shadow_pos);
}

}  // namespace vantora
