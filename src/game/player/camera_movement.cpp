/*
 * Moves the mission's camera down its rail and keeps the objects that depend on it in place.
 * OnCreate fits the view to the screen first, then records the resulting pose as the rail.
 * UpdateInternal picks one mover for the frame, either the rail with its pose blend or an
 * animation, then publishes the pose in statics and fires the passed triggers.
 * UpdateCameraPosition publishes again from the object's transform and brings rain, lights and
 * shadow cameras along. Shakes gathered in m_shake_frame_sum are added in OnBeforeCull, after the
 * pose has been published.
 */
#include "game/player/camera_movement.h"

#include "engine/base/class_state.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"
#include "game/player/shadow_fit.h"
#include "game/scripting/checkpoint.h"

namespace vantora {
namespace {

constexpr LayerMask kUnseenLayers = LayerMask::Of(5, 27);
constexpr float kCheckpointLeadTime = 0.25f;
constexpr float kRainDistance = 200;
// Compared with a squared length, so a summed shake of 0.1 or less is not applied.
constexpr float kLeastShakeSq = 0.01f;

/// Where the bottom (x) and the top (y) of the view meet the ground, for a camera 100 above it.
Vec2 GroundStrip(float pitch, float fov) {
  // `down` is the angle below the horizon and must stay above 0 for the ray to meet the ground.
  // Pitch 55 with a view of 60 gives edges at 85 and 25 degrees, which land about 8.7 and 214
  // ahead.
  const auto reach = [](float down) { return 100 * std::tan((90 - down) * kDegToRad); };
  return {reach(pitch + fov / 2), reach(pitch - fov / 2)};
}

// Accepts null, so callers can pass optional followers without a test.
void SetZ(Object* object, float z) {
  if (object) object->SetPosition(WithZ(object->Position(), z));
}

}  // namespace

void CameraInfo::Describe(Type<CameraInfo>& type) {
  type.Field("use_default", &CameraInfo::use_default)
      .Field("pos", &CameraInfo::pos)
      .Field("rotation_x", &CameraInfo::rotation_x)
      .Field("fov", &CameraInfo::fov)
      .Field("clip_near", &CameraInfo::clip_near)
      .Field("clip_far", &CameraInfo::clip_far);
}

// Replaces only the x angle and keeps yaw and roll as the scene set them. `use_default` is not
// looked at here; the caller has already chosen which values to apply.
void CameraInfo::ApplyToCamera(Camera& camera) const {
  Object& eye = camera.GetObject();
  eye.SetPosition(pos);
  eye.SetEuler(WithX(eye.Euler(), rotation_x));
  camera.field_of_view = fov;
  camera.near_clip = clip_near;
  camera.far_clip = clip_far;
}

VANTORA_COMPONENT(camera_movement);
VANTORA_CLASS_STATE(camera_movement,
                    ClassState::StartingValues(
                        camera_movement::s_instance, camera_movement::s_camera, camera_movement::s_camera_transform,
                        camera_movement::s_speed, camera_movement::s_default_speed, camera_movement::s_forced_cam_pos,
                        camera_movement::s_forced_cam_rot, camera_movement::s_camera_pos,
                        camera_movement::s_camera_pos_without_player_offset,
                        camera_movement::s_camera_rot_without_tailgunner_offset, camera_movement::s_prev_cam_pos,
                        camera_movement::s_prev_cam_rot, camera_movement::s_prev_cam_pos_without_offset,
                        camera_movement::s_spline_cam, camera_movement::s_spline_end_to_default,
                        camera_movement::s_camera_rot_speed, camera_movement::s_landscape_z_offset,
                        camera_movement::s_trigger_activation_offset, camera_movement::s_attack_z_offset,
                        camera_movement::s_fov_offset, camera_movement::s_rot_x_offset));

void camera_movement::Describe(Type<camera_movement>& type) {
  using Self = camera_movement;
  type.Field("keep_current_camera", &Self::keep_current_camera)
      .Field("camera_normal", &Self::camera_normal)
      .Field("camera_mac", &Self::camera_mac)
      .Field("speed", &Self::speed)
      .Field("rain_particel", &Self::rain_particel)
      .Field("water_light_trans", &Self::water_light_trans)
      .Field("water_light_dist_z", &Self::water_light_dist_z)
      .Field("mirror_obj", &Self::mirror_obj)
      .Field("rain_boxes", &Self::rain_boxes)
      .Field("shadow_camera_trans", &Self::shadow_camera_trans)
      .Field("shadow_camera_dist_z", &Self::shadow_camera_dist_z)
      .Field("shadow_camera_particle", &Self::shadow_camera_particle)
      .Field("lights_camera_trans", &Self::lights_camera_trans)
      .Field("lights_camera_dist_z", &Self::lights_camera_dist_z)
      .Field("dir_light", &Self::dir_light)
      .Field("trigger_list", &Self::trigger_list);
  type.Watch("m_triggers_enabled", &Self::m_triggers_enabled)
      .Watch("m_trigger_ix", &Self::m_trigger_ix)
      .Static("s_speed", &s_speed)
      .Static("s_camera_pos", &s_camera_pos)
      .Static("s_spline_cam", &s_spline_cam);
  type.Message("OnEnableTriggers", &Self::OnEnableTriggers)
      .Message("OnDisableTriggers", &Self::OnDisableTriggers)
      .Message("OnToggleTriggers", &Self::OnToggleTriggers)
      .Message("OnSetWaterLight", &Self::OnSetWaterLight)
      .Message("OnSplineStart", &Self::OnSplineStart)
      .Message("OnSplineFinished", &Self::OnSplineFinished);
}

void camera_movement::CheckContent(std::vector<std::string>& problems) const {
  if (!Get<Camera>()) problems.push_back("the rail needs a Camera on its object");
  if (GetObject().Tag() != "MainCamera") problems.push_back("without the tag \"MainCamera\" no trigger ever fires");
  if (shadow_camera_trans && !shadow_camera_trans->Get<Camera>()) {
    problems.push_back("shadow_camera_trans has no Camera");
  }
}

void camera_movement::OnCreate() {
  s_instance = this;
  s_camera_transform = GetObject();
  s_camera = m_camera = Get<Camera>();
  // Has to run before the pose is recorded below, because applying a view moves and turns the
  // camera object.
  UpdateCameraFromAspectRatio(PlatformUtils::IsLandscape() ? eCameraScreenType::CST_WideMac
                                                           : eCameraScreenType::CST_Portrait);
  m_camera->culling_mask = m_camera->culling_mask & ~kUnseenLayers;

  s_forced_cam_rot = m_start_rot = GetObject().Rotation();
  // The z of s_forced_cam_pos is the offset of the last scripted pose, and there has been none
  // yet. Height and x become the rail's own.
  s_forced_cam_pos = WithZ(GetObject().Position(), 0);
  s_camera_pos = GetObject().Position();
  PublishPose();
  s_camera_rot_speed = kZero;
  m_prev_camera_dir = GetObject().Forward();
  s_speed = s_default_speed = speed;
  s_spline_cam = s_spline_end_to_default = false;

  OnResolveTriggers();
  for (const Ref<Object>& trigger : trigger_list) {
    // Brings a checkpoint forward by a quarter of a second of travel: at speed 8 it moves back 2
    // units along the rail, so the camera gets there sooner.
    if (trigger && trigger->Get<checkpoint>()) trigger->Move(-kForward * (speed * kCheckpointLeadTime));
  }
  PlaceFollowers();
}

void camera_movement::PlaceFollowers() {
  // Turns off the mirror's renderer but not its object, since OnBeforeCull asks for a reflection
  // only while the object is active.
  if (const auto mirror = mirror_obj ? mirror_obj->Get<Renderer>() : nullptr) mirror->SetEnabled(false);
  if (shadow_camera_trans) {
    m_shadow_camera = shadow_camera_trans->Get<Camera>();
    // Kept for the mode without dir_light, where the shadow camera holds this height difference as
    // the view camera rises or sinks.
    m_shadow_camera_dist_y = shadow_camera_trans->Position().y - s_camera_pos.y;
  }
  SetZ(shadow_camera_trans, ZAhead(shadow_camera_dist_z));
  SetZ(lights_camera_trans, ZAhead(lights_camera_dist_z));
}

void camera_movement::UpdateCameraFromAspectRatio(eCameraScreenType camera_screen_type) {
  if (!m_camera) m_camera = Get<Camera>();
  s_rot_x_offset = s_attack_z_offset = s_fov_offset = 0;
  if (keep_current_camera) {
    s_trigger_activation_offset = s_landscape_z_offset = camera_normal.pos.z - GetObject().Position().z;
  } else if (camera_screen_type == eCameraScreenType::CST_Portrait) {
    FitPortraitView();
  } else {
    // With camera_normal at its default z of -36, the built-in view stands at -89. The z offset is
    // then 53, and the x rotation offset 48 - 55 = -7.
    const CameraInfo built_in{
        .pos = {0, 163, camera_normal.pos.z - 53}, .rotation_x = 48, .fov = 35, .clip_far = camera_mac.clip_far};
    const CameraInfo& view = camera_mac.use_default ? built_in : camera_mac;
    view.ApplyToCamera(*m_camera);
    s_trigger_activation_offset = s_landscape_z_offset = camera_normal.pos.z - view.pos.z;
    s_rot_x_offset = view.rotation_x - camera_normal.rotation_x;
  }
  // Read back after the view is applied, so blends return to the fitted field of view, including
  // any widening for tall screens.
  m_camera_fov = m_camera->field_of_view;
}

void camera_movement::FitPortraitView() {
  constexpr float kDesignFov = 60;
  CameraInfo view = camera_normal;
  const float fov = view.fov = CalcPortraitFov(view.fov, m_camera);
  // A very tall screen gets its extra view at the bottom, so as not to see much further ahead.
  if (fov > 66.1f) {
    // A fitted view of 70 gives (70 - 66) / 2 = 2, so the view becomes 72 and a pitch of 55
    // becomes 57. The top edge goes from 20 to 21 degrees below the horizon, the bottom edge from
    // 90 to 93. The addition stops at 2.5.
    s_fov_offset = s_rot_x_offset = std::min(fov - 66, 5.f) / 2;
    view.fov += s_fov_offset;
    view.rotation_x += s_rot_x_offset;
  }
  view.ApplyToCamera(*m_camera);

  if (fov > kDesignFov + 0.1f) {
    const Vec2 designed = GroundStrip(camera_normal.rotation_x, kDesignFov);
    const Vec2 seen = GroundStrip(view.rotation_x, view.fov);
    // At pitch 55, a view of 65 sees a strip about 237 long against the designed 206, which adds
    // about 31. Its far edge lies about 27 further on, and that becomes s_attack_z_offset.
    PlayerSpecialWeapon::s_weapon_length_fov_add = std::max((seen.y - seen.x) - (designed.y - designed.x), 0.f);
    s_attack_z_offset = seen.y - designed.y;
  }
  s_landscape_z_offset = 0;
  s_trigger_activation_offset = 1;
}

float camera_movement::CalcPortraitFov(float portrait_fov, const Camera* camera) {
  const float aspect = camera ? camera->Aspect() : 0;
  // A null camera counts as aspect 0 and keeps its field of view, as does a screen of 9:16 or
  // wider.
  if (aspect <= 0.1f || aspect >= 0.5624f) return portrait_fov;
  // Keeps tan(fov / 2) times the aspect constant: at aspect 0.5 the factor is 1.125 and 60 degrees
  // become about 66. Below 6:13 the factor stops growing, so still narrower screens show less from
  // side to side.
  const float widening = (9.f / 16) / std::max(aspect, 6.f / 13);
  return 2 * std::atan(std::tan(portrait_fov / 2 * kDegToRad) * widening) * kRadToDeg;
}

void camera_movement::UpdateInternal() {
  // While paused the rail, blends and triggers stand still, but the follower cameras are still
  // placed.
  if (player_controller::s_paused) return UpdateFollowerCameras();

  m_shake_frame_sum = kZero;
  // The old pose is saved before anything moves; GetFramePositionDelta subtracts it from the new
  // one.
  s_prev_cam_pos = GetObject().Position();
  s_prev_cam_rot = GetObject().Rotation();
  s_prev_cam_pos_without_offset = s_camera_pos_without_player_offset;

  const bool animated = IsPlayingAnimation();
  s_spline_cam = animated || m_anim_lerp_timer != 0;
  if (!animated) {
    // Runs even during a pose blend, which then overwrites the result. While blending, the rail
    // goes straight along z, whatever way the camera faces.
    MoveAlongRail(m_move_along_camera_dir && !s_spline_cam);
    UpdatePositionLerp();
  } else if (m_lerp_anim_end) {
    UpdateAnimatedCameraLerpToNormal();
  } else {
    UpdateAnimatedCamera();
  }
  // Only z is refreshed here; x and y of s_camera_pos follow in UpdateCameraPosition.
  s_camera_pos.z = GetObject().Position().z;
  PublishPose();
  // Comes after PublishPose, because a blend begun by a trigger takes the published pose as its
  // start.
  FirePassedTriggers();
}

void camera_movement::MoveAlongRail(bool along_camera_dir) {
  const Vec3 direction = along_camera_dir ? HorizontalForward() : kForward;
  // Steps from the last published position, not from the object's present one. A frame of 0.02
  // seconds at speed 8 adds 0.16.
  const Vec3 ahead = s_camera_pos_without_player_offset + direction * RailStep();
  GetObject().SetPosition({along_camera_dir ? ahead.x : s_forced_cam_pos.x, s_forced_cam_pos.y, ahead.z});
  GetObject().SetRotation(s_forced_cam_rot);
}

void camera_movement::PublishPose() {
  // BeginBlend starts from this pair, so a shake that OnBeforeCull later adds to the object
  // doesn't become part of a blend.
  s_camera_pos_without_player_offset = GetObject().Position();
  s_camera_rot_without_tailgunner_offset = GetObject().Rotation();
}

void camera_movement::UpdateCameraPosition() {
  s_camera_pos = GetObject().Position();
  PublishPose();
  SetZ(rain_particel, s_camera_pos.z + kRainDistance);
  if (water_light_trans) {
    // The landscape offset makes up for a camera that stands further back. With an offset of 53
    // the light is 253 ahead of the camera, the same place on the rail as in portrait.
    water_light_trans->SetPosition(
        {s_camera_pos.x, water_light_trans->Position().y, s_camera_pos.z + water_light_dist_z + s_landscape_z_offset});
  }
  if (rain_boxes) rain_boxes->SetRotation(kNoRotation);
  UpdateFollowerCameras();
}

void camera_movement::UpdateFollowerCameras() {
  if (m_shadow_camera && dir_light) {
    const Quat sun = dir_light->GetObject().Rotation();
    FitShadowCamera(*m_shadow_camera, *m_camera, shadow_camera_dist_z, sun);
    if (shadow_camera_particle) FitShadowCamera(*shadow_camera_particle, *m_camera, shadow_camera_dist_z / 2, sun);
  } else if (shadow_camera_trans) {
    // ZAhead scales the distance by how far the camera faces along z: 200 when it looks straight
    // ahead, 100 when it is turned by 60 degrees.
    shadow_camera_trans->SetPosition(
        {shadow_camera_trans->Position().x, s_camera_pos.y + m_shadow_camera_dist_y, ZAhead(shadow_camera_dist_z)});
  }
  SetZ(lights_camera_trans, ZAhead(lights_camera_dist_z));
}

// The shake goes on last, so that it moves the picture but not the plane. The next frame sets the rotation afresh.
void camera_movement::OnBeforeCull(Camera&) {
  // UpdateInternal neither clears the sum nor resets the rotation while paused, so without the
  // pause test the same shake would be added again at each draw.
  if (!player_controller::s_paused && LengthSq(m_shake_frame_sum) > kLeastShakeSq) {
    GetObject().SetEuler(GetObject().Euler() + m_shake_frame_sum);
  }
  if (mirror_obj && mirror_obj->IsActive()) mirror_obj->Send("OnRenderReflection", {}, Receiver::kRequired);
}

}  // namespace vantora
