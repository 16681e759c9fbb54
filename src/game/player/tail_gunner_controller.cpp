/*
 * Switches the game between flying the plane and sitting in the gunner's cabin, and aims the cabin
 * while the mode is on. Both ways of switching run TailGunnerPrepare on the way in and then
 * TailGunnerActivateInternal; the routine wraps this in a screen fade, the plain call does it at
 * once. UpdateInternal then sways the view, turns it by the smoothed pointer, and makes the rig,
 * cabin, cannons and gun models follow, in an order where later steps read what earlier ones set.
 */
#include "game/player/tail_gunner_controller.h"

#include "engine/base/class_state.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/combat/particle_damage.h"
#include "game/core/globals.h"
#include "game/core/platform_utils.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/scripting/event_screen_fade.h"

namespace vantora {
namespace {

// Degrees. The landscape value is used as it stands, the portrait one goes through CalcPortraitFov
// first.
constexpr float kLandscapeFov = 32;
constexpr float kPortraitFov = 35;
// In screen heights.
constexpr float kLandscapeFingerOffset = 0.1f;
constexpr float kPortraitFingerOffset = 0.25f;
// Share of the remaining way that the aim makes up per second: at 60 frames a second, 5 / 60 or
// about 0.08 a frame.
constexpr float kAimRate = 5;
constexpr float kSwayPivotDistance = 300;
constexpr float kPitchPerSway = 0.3f;
constexpr float kLandscapeGunPitch = 1.8f;

// Changes one angle and keeps the other two. A null object is passed over, so the model roots may
// be left unset.
void SetLocalAngle(Object* object, int axis, float degrees) {
  if (!object) return;
  Vec3 angles = object->LocalEuler();
  angles[axis] = degrees;
  object->SetLocalEuler(angles);
}

/// The direction of a point of the screen, in the camera's own frame.
Vec3 LocalDirection(const Camera& camera, Vec2 screen_point) {
  return camera.GetObject().DirectionToLocal(camera.ScreenRay(screen_point).direction);
}

}  // namespace

VANTORA_COMPONENT(TailGunnerController);
VANTORA_CLASS_STATE(TailGunnerController,
                    ClassState::StartingValues(
                        TailGunnerController::s_instance, TailGunnerController::s_dogfight_cnt,
                        TailGunnerController::s_last_cam_pos, TailGunnerController::s_last_cannon_pos,
                        TailGunnerController::s_last_cannon_dir, TailGunnerController::s_last_cannon_pos_player_2,
                        TailGunnerController::s_last_cannon_dir_player_2, TailGunnerController::s_inside_activation_cr,
                        TailGunnerController::s_inside_activation, TailGunnerController::s_activations_cnt));

void TailGunnerController::Describe(Type<TailGunnerController>& type) {
  using Self = TailGunnerController;
  type.Field("canon_trans", &Self::canon_trans)
      .Field("canon_trans_player_2", &Self::canon_trans_player_2)
      .Field("camera_trans", &Self::camera_trans)
      .Field("cabine_model_root", &Self::cabine_model_root)
      .Field("cannons_1_models_root", &Self::cannons_1_models_root)
      .Field("cannons_2_models_root", &Self::cannons_2_models_root)
      .Field("cross_hair_model_root", &Self::cross_hair_model_root)
      .Field("cross_hair_model_root_player_1", &Self::cross_hair_model_root_player_1)
      .Field("cross_hair_model_root_player_2", &Self::cross_hair_model_root_player_2)
      .Field("camera_rot", &Self::camera_rot)
      .Field("screen_fade", &Self::screen_fade)
      .Field("frame_left", &Self::frame_left)
      .Field("frame_right", &Self::frame_right)
      .Field("particle_damager_shuriken", &Self::particle_damager_shuriken)
      .Watch("m_cam_rotation", &Self::m_cam_rotation)
      .Static("s_activations_cnt", &s_activations_cnt);
}

// The three required references are used further down without a null test.
void TailGunnerController::CheckContent(std::vector<std::string>& problems) const {
  if (!screen_fade) problems.push_back("screen_fade is required");
  if (!canon_trans) problems.push_back("canon_trans is required");
  if (!camera_trans || !camera_trans->Get<Camera>()) problems.push_back("camera_trans needs a Camera");
  // Switching off does not hide these three one by one; they vanish because the rig's own object
  // is deactivated.
  for (const Ref<Object>& part : {frame_left, frame_right, cross_hair_model_root}) {
    if (part && !part->IsWithin(GetObject())) problems.push_back(part->Name() + " is outside the rig: it never hides");
  }
}

// The mode lives in the global gameplay type, which changes in the middle of a fade. So this can
// be false while the rig is still active.
bool TailGunnerController::IsOn() { return globals::s_gameplay_type == eGameplayType::GT_TAIL_GUNNER; }

void TailGunnerController::OnCreate() {
  // The rig outlives its scene, so a second copy may turn up with another scene. It removes itself
  // before it can replace the first.
  if (s_instance) return Destroy(&GetObject());
  s_instance = this;
  GetObject().Root().KeepAcrossScenes();
  m_transform = GetObject();
  if (camera_trans) m_camera = camera_trans->Get<Camera>();
}

void TailGunnerController::OnStart() {
  // A rig that was hidden before it could start gets here only when the mode is first entered.
  if (s_activations_cnt > 0) return;
  // A first value until TailGunnerPrepare picks one by orientation. On a standalone platform the
  // offset stays 0.
  if (!PlatformUtils::IsStandalone()) m_finger_touch_offset_y = kPortraitFingerOffset * Screen::Height();
  GetObject().SetActive(false);
}

void TailGunnerController::SetDamagePerSecond(float damage_per_second) {
  if (particle_damager_shuriken) particle_damager_shuriken->m_damage_calc = damage_per_second;
}

// Resets the rig's own state without a fade. The gameplay type, the plane's model and the cannons'
// shooting are not touched here.
void TailGunnerController::DeactivateStaticPlayer() {
  SetShown(cabine_model_root, false);
  s_inside_activation_cr = s_inside_activation = m_is_starting = false;
  s_activations_cnt = 0;
  GetObject().SetActive(false);
}

void TailGunnerController::TailGunnerPrepare() {
  GetObject().SetActive(true);
  // Holds UpdateInternal back until TailGunnerActivateInternal has shown the cabin.
  m_is_starting = true;
  m_cam_rotation = kZero;
  // The count before this activation picks the side of the first swing: 0 gives 3, 1 gives -3, 2
  // gives 3 again. Raising it also stops a late OnStart from hiding the rig.
  m_camera_rotation_speed_2 = m_default_camera_rotation_speed * (s_activations_cnt++ % 2 ? -1 : 1);
  s_dogfight_cnt = s_dogfight_freq;

  const bool landscape = PlatformUtils::IsLandscape();
  m_camera->field_of_view = landscape ? kLandscapeFov : camera_movement::CalcPortraitFov(kPortraitFov, m_camera);
  if (!PlatformUtils::IsStandalone()) {
    // In pixels: on a screen 1080 high in landscape 108, on one 1920 high in portrait 480.
    m_finger_touch_offset_y = (landscape ? kLandscapeFingerOffset : kPortraitFingerOffset) * Screen::Height();
  }
}

// The part of the switch that both ways share. It leaves the rig's object active on the way out,
// for the callers to deactivate.
void TailGunnerController::TailGunnerActivateInternal(bool activate, eSpecialWeaponType tail_gunner_weapon_type) {
  const Ref<player_controller> player = player_controller::s_instance;
  globals::s_gameplay_type = activate ? eGameplayType::GT_TAIL_GUNNER : eGameplayType::GT_AIRPLANE;
  SetShown(cabine_model_root, activate);
  if (activate) player->GetActivePlaneModel()->DeactivateAllWeaponsExcept(tail_gunner_weapon_type);
  player->ActivatePlaneModelForTailGunner(!activate);
  for (const Ref<Object>& cannon : {canon_trans, canon_trans_player_2}) {
    if (cannon) cannon->Send(activate ? MessageName("OnEnableShooting") : MessageName("OnDisableShooting"));
  }
  if (!activate) return;
  for (Object* part : {frame_left, frame_right, cross_hair_model_root}) SetShown(part, true);
  for (Object* part : {cross_hair_model_root_player_1, cross_hair_model_root_player_2}) SetShown(part, false);
  m_is_starting = false;
}

Routine TailGunnerController::TailGunnerActivateScreenFadeCR(bool activate,
                                                             eSpecialWeaponType tail_gunner_weapon_type) {
  // A request made during a running fade is dropped, not queued.
  if (s_inside_activation_cr) co_return;
  if (activate) TailGunnerPrepare();
  s_inside_activation_cr = true;
  screen_fade->OnRunEvent();
  // Waits until the fade has covered the view, so the swap of plane and cabin is not seen.
  co_await Seconds(screen_fade->fade_out_len);
  TailGunnerActivateInternal(activate, tail_gunner_weapon_type);

  if (!activate) {
    co_await NextFrame();
    const Ref<PlayerPlaneModel> plane = player_controller::s_instance->GetActivePlaneModel();
    plane->ActivateMainOrEventWeapon();
    // That took the gunner out of the registry, where it must go on blocking other weapons until the fade is over.
    if (const auto gunner = plane->FindWeapon(tail_gunner_weapon_type)) {
      player_controller::s_instance->ActivateWeapon(gunner);
    }
  }
  // The rig stays active until the view is clear again, even on the way out; UpdateInternal
  // ignores it by then because IsOn() is false.
  co_await Seconds(screen_fade->fade_in_len);
  s_inside_activation_cr = false;
  if (!activate) GetObject().SetActive(false);
}

void TailGunnerController::TailGunnerActivate(bool activate, eSpecialWeaponType tail_gunner_weapon_type) {
  // The object's own active flag tells whether there is anything to switch, so repeating a request
  // does nothing.
  if (s_inside_activation || GetObject().IsActiveSelf() == activate) return;
  if (activate) TailGunnerPrepare();
  // Turns away a call that comes back here from inside the switch.
  s_inside_activation = true;
  TailGunnerActivateInternal(activate, tail_gunner_weapon_type);
  s_inside_activation = false;
  if (activate) return;
  GetObject().SetActive(false);
  // Clears the routine's flag too, so a fade that was cut short does not block the next one.
  s_inside_activation_cr = false;
}

void TailGunnerController::UpdateInternal() {
  if (Clock::Scale() == 0 || player_controller::s_paused || m_is_starting || !IsOn()) return;
  Object& view = *camera_movement::s_camera_transform;
  const float blend = kAimRate * Clock::Delta();

  m_screen_pos = player_controller::s_instance->m_screen_pos;
  // From -1 to 1 across the screen. On 1920 x 1080 the point (1440, 270) gives (0.5, -0.5), so the
  // aim below tends to pitch 0.5 and yaw 0.5, which at a camera_rot of 25 is 12.5 degrees down and
  // right.
  const Vec2 off_center = Vec2(m_screen_pos) / (Screen::Size() / 2.f) - 1.f;
  m_euler_rot = Lerp(m_euler_rot, Vec3(-off_center.y, off_center.x, 0), blend);

  // Taken before the sway, so it does not include the sway's shift of the view.
  camera_movement::s_camera_pos = view.Position();
  Sway(view);
  // This turn is added to the rotation the view already has; a second call in the same frame would
  // add it again.
  view.RotateLocal(AngleAxis(camera_rot.x * m_euler_rot.x, kRight) * AngleAxis(camera_rot.y * m_euler_rot.y, kUp));
  m_transform->SetPosition(view.Position());
  m_transform->SetRotation(view.Rotation());

  // PitchGunModels needs this pitch and also the rotation that AimCannons gives the cannon, so it
  // comes last.
  const float cabin_pitch = AimCabin(blend);
  AimCannons(view, blend);
  PitchGunModels(cabin_pitch);

  // Enemies aim a little ahead of the gunner and behind the sway, so that their shots cross the view.
  const float side = -Sign(m_camera_rotation_speed_2) * m_default_camera_rotation_speed;
  // The side is opposite to the swing: at a speed of 3 the point lies 3 to the left, 5 below and
  // 30 ahead.
  s_last_cam_pos = view.Position() + view.DirectionToWorld({side, -5, 30});
}

void TailGunnerController::Sway(Object& view) {
  float& yaw = m_cam_rotation.y;
  // Full speed up to 11 degrees, then slower: 0.6 of it at 13 and 0.2 at 15. It is not yet 0 at
  // the limit, so the sway does get past it and turns round.
  const float easing = Clamp01((s_anim_cam_rot_y + 1 - std::abs(yaw)) * 0.2f);
  yaw += Clock::Delta() * m_camera_rotation_speed_2 * easing;
  // The sign comes from the side the yaw is on, not from flipping the speed, so several frames
  // beyond the limit do not send it outwards again.
  if (std::abs(yaw) > s_anim_cam_rot_y) m_camera_rotation_speed_2 = -Sign(yaw) * m_default_camera_rotation_speed;
  // During an animation the sway goes on counting but leaves the view alone.
  if (camera_movement::s_instance->IsPlayingAnimation()) return;

  // It swings round a point far ahead, and backs off by a unit for each degree.
  const Vec3 pivot = view.Position() + view.Forward() * kSwayPivotDistance;
  const Vec3 back_off = camera_movement::s_instance->HorizontalForward() * std::abs(yaw);
  // The pitch has the same sign on both sides: a yaw of 15 or of -15 gives 4.5 degrees.
  view.Rotate(FromEuler(std::abs(yaw) * kPitchPerSway, yaw, 0));
  // Forward() is now the turned one, so stepping back along it keeps the pivot straight ahead.
  view.SetPosition(pivot - view.Forward() * kSwayPivotDistance - back_off);
}

// Returns the pitch of the aim.
float TailGunnerController::AimCabin(float blend) {
  camera_trans->SetLocalRotation(kNoRotation);
  // Smoothed in the camera's own frame, so the turning of the view adds no lag to the aim.
  m_prev_model_dir = Slerp(m_prev_model_dir, LocalDirection(*m_camera, m_screen_pos), blend);
  const Vec3 aim = ToEuler(LookRotation(m_prev_model_dir));
  SetLocalAngle(cabine_model_root, 1, aim.y);
  SetLocalAngle(cross_hair_model_root, 0, aim.x);
  // Folds the angle to the range around 0, so that 350 becomes -10 and can be blended.
  return DeltaAngle(0, aim.x);
}

void TailGunnerController::AimCannons(Object& view, float blend) {
  // Kept apart from the cabin's direction, because the world's camera sees the same screen point
  // under another angle.
  m_prev_cannon_dir = Slerp(m_prev_cannon_dir, LocalDirection(*camera_movement::s_camera, m_screen_pos), blend);
  for (const Ref<Object>& cannon : {canon_trans, canon_trans_player_2}) {
    if (!cannon) continue;
    cannon->SetPosition(view.Position());
    cannon->SetRotation(view.Rotation() * LookRotation(m_prev_cannon_dir));
  }
  s_last_cannon_pos = canon_trans->Position();
  s_last_cannon_dir = canon_trans->Forward();
}

// The cabin is seen through another lens than the world; halfway between the two aims looks right in both.
void TailGunnerController::PitchGunModels(float cabin_pitch) {
  // The angle is folded before it is scaled: 350 becomes -10 and in landscape -18, whereas 350 *
  // 1.8 would point elsewhere. With a cabin pitch of -12 the guns then get -15.
  const float cannon_pitch =
      DeltaAngle(0, canon_trans->LocalEuler().x) * (PlatformUtils::IsLandscape() ? kLandscapeGunPitch : 1);
  for (Object* gun : {cannons_1_models_root, cannons_2_models_root}) {
    SetLocalAngle(gun, 0, LerpAngle(cabin_pitch, cannon_pitch, 0.5f));
  }
}

}  // namespace vantora
