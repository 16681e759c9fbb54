/*
 * Runs a gun turret from one update a frame: UpdateInternal waits out the activation delay, checks
 * the range along z, then turns the mount and barrel, launches the rocket and opens or closes
 * fire. A turret with animation_show also runs PlayAnimationsCR, which it starts on coming into
 * range and which switches m_is_active, so that it aims and shoots while it is up. Spawn, destroy
 * and activation messages change the same flags and timers, and the next update acts on them.
 */
#include "game/enemies/turret_controller.h"

#include "engine/animation/animation.h"
#include "engine/world/type.h"
#include "game/combat/bullet.h"
#include "game/combat/weapon_attack_params.h"
#include "game/combat/weapons.h"
#include "game/core/globals.h"
#include "game/destruction/destroyable.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/progress/achievements.h"

namespace vantora {
namespace {

// Shared by the start in UpdateInternal and the stop in OnDestroyMy, which finds the routine by
// this name.
constexpr MessageName kPopUpRoutine = "PlayAnimationsCR";
constexpr float kSearchPeriod = 2;
constexpr float kExplosionHeight = 10;

/// A limit of 0 is none.
float Limited(float degrees, float limit) {
  // DeltaAngle brings the angle to the range around zero first. With a limit of 30, an angle of
  // 350 counts as -10 and passes; clamped raw, it would swing to 30 on the other side.
  return limit == 0 ? degrees : Clamp(DeltaAngle(0, degrees), -limit, limit);
}

}  // namespace

VANTORA_COMPONENT(turret_controller);

void turret_controller::Describe(Type<turret_controller>& type) {
  type.Field("smooth", &turret_controller::smooth)
      .Field("use_new_smooth", &turret_controller::use_new_smooth)
      .Field("new_smooth_time", &turret_controller::new_smooth_time)
      .Field("new_smooth_max_speed", &turret_controller::new_smooth_max_speed)
      .Field("distance_shoot", &turret_controller::distance_shoot)
      .Field("activation_delay", &turret_controller::activation_delay)
      .Field("particle_explosion", &turret_controller::particle_explosion)
      .Field("turret_mesh", &turret_controller::turret_mesh)
      .Field("locked_rot_x", &turret_controller::locked_rot_x)
      .Field("limit_angle_x", &turret_controller::limit_angle_x)
      .Field("limit_angle_y", &turret_controller::limit_angle_y)
      .Field("turn_to_enemy", &turret_controller::turn_to_enemy)
      .Field("use_pitch", &turret_controller::use_pitch)
      .Field("camera_speed_ratio_new", &turret_controller::camera_speed_ratio_new)
      .Field("cannon_trans", &turret_controller::cannon_trans)
      .Field("rocket_bullet", &turret_controller::rocket_bullet)
      .Field("target_enemy_type", &turret_controller::target_enemy_type)
      .Field("forced_target", &turret_controller::forced_target)
      .Field("animation_show", &turret_controller::animation_show)
      .Field("anim_speed", &turret_controller::anim_speed)
      .Field("anim_shooting_time", &turret_controller::anim_shooting_time)
      .Field("anim_hidden_time", &turret_controller::anim_hidden_time)
      .Field("camera_collider_obj", &turret_controller::camera_collider_obj)
      .Field("destroyable_obj", &turret_controller::destroyable_obj)
      .Watch("m_is_active", &turret_controller::m_is_active)
      .Message("InternalInit", &turret_controller::InternalInit)
      .Message("OnSpawn", &turret_controller::OnSpawn)
      .Message("OnSpawnWeaponTurret", &turret_controller::OnSpawnWeaponTurret)
      .Message("SetShootDelay", &turret_controller::SetShootDelay)
      .Message("SetActivationDelay", &turret_controller::SetActivationDelay)
      .Message("SetBlendTime", &turret_controller::SetBlendTime)
      .Message("ResetEnemyPlane", &turret_controller::ResetEnemyPlane)
      .Message("OnPathDestroy", &turret_controller::OnPathDestroy)
      .Message("OnDestroyMy", &turret_controller::OnDestroyMy)
      .Message("OnActivateRecursiveInternal", &turret_controller::OnActivateRecursiveInternal)
      .Message("OnDeactivateRecursiveInternal", &turret_controller::OnDeactivateRecursiveInternal)
      .Message("OnTurnToEnemyEnable", &turret_controller::OnTurnToEnemyEnable)
      .Message("OnTurnToEnemyDisable", &turret_controller::OnTurnToEnemyDisable)
      .Message("TurretEnable", &turret_controller::TurretEnable);
}

void turret_controller::OnCreate() {
  active_weapons = Get<weapons>();
  // The working copy counts down, while activation_delay keeps its value for the next OnSpawn.
  m_activation_delay = activation_delay;
  m_enemy_plane_trans = forced_target;
  if (!use_new_smooth) return;
  // Fills in a time that was left at 0. The default smooth of 2 gives a factor of 0.5, so 0.625
  // seconds; 4 gives 0.25.
  if (new_smooth_time == 0) new_smooth_time = Lerp(1, 0.25f, smooth / 4);
  if (new_smooth_max_speed == 0) new_smooth_max_speed = Lerp(10, 90, smooth);
}

void turret_controller::OnEnable() {
  m_play_animations = animation_show;
  m_cur_rotation_speed_x = m_cur_rotation_speed_y = 0;
  if (!animation_show) return;
  // Needed although the turret is still hidden: UpdateInternal returns before it starts the pop-up
  // cycle while this is false.
  m_is_active = true;
  SetExposed(false);
}

void turret_controller::OnStart() {
  InternalInit();
  m_play_animations = animation_show;
  // Without weapons, or with a bullet speed of zero, the field keeps its starting value and
  // nothing is divided by zero.
  if (active_weapons && active_weapons->GetBulletSpeed() > 0) m_bullet_speed_inv = 1 / active_weapons->GetBulletSpeed();
  if (animation_show) SetExposed(false);
}

void turret_controller::InternalInit() {
  if (turn_to_enemy && target_enemy_type == eActiveEnemyType::AET_PLAYER) {
    m_enemy_plane_trans = player_controller::s_player_transform;
  }
}

void turret_controller::OnSpawn() {
  // From here the carrier's calls of UpdateInternal move the turret, until TurretEnable switches
  // the component on again.
  SetEnabled(false);
  m_is_active = true;
  m_play_animations = animation_show;
  m_activation_delay = activation_delay;
  m_blend_timer = m_cur_rotation_speed_x = m_cur_rotation_speed_y = m_check_enemy_timer = 0;
}

void turret_controller::OnSpawnWeaponTurret(const WeaponAttackParams& params) {
  OnSpawn();
  // Without a pop-up clip this turns false, and UpdateInternal then leaves the firing switch of
  // the weapons alone.
  m_control_weapons = animation_show && active_weapons;
  // Must follow OnSpawn, which has just set the timer from activation_delay.
  if (animation_show) m_activation_delay = params.shoots_delay;
  if (!m_control_weapons) return;
  active_weapons->InitWeapon();
  active_weapons->EnableShooting(false);
}

void turret_controller::SetShootDelay(float delay) {
  if (active_weapons) active_weapons->SetShootDelay(delay);
}

void turret_controller::SetBlendTime(float seconds) {
  m_blend_timer = seconds;
  // The inverse turns the time left into a weight from 1 down to 0. Zero seconds divides nothing,
  // and BlendBarrelBack then skips the blend.
  m_blend_inv_time = seconds != 0 ? 1 / seconds : 0;
}

// Both steps belong together. Once m_is_active is false, UpdateInternal returns before it reaches
// the firing switch, so weapons left on would go on shooting.
void turret_controller::StandDown() {
  m_is_active = false;
  if (active_weapons) active_weapons->EnableShooting(false);
}

void turret_controller::OnDestroyMy() {
  StandDown();
  if (particle_explosion && turret_mesh)
    particle_explosion->Copy(turret_mesh->Position() + kUp * kExplosionHeight, kNoRotation);
  if (animation_show) {
    // Left running, the cycle would make the turret active and vulnerable again at its next steps
    // while its object is still active.
    StopRoutines(kPopUpRoutine);
    animation_show->Stop();
  }
  SetEnabled(false);
}

void turret_controller::UpdateInternal() {
  const float delta = Clock::Delta();
  if (delta == 0) return;
  if (m_activation_delay != 0) {
    // Stopping at exactly 0 is what ends the wait: 0.05 seconds left and a frame of 0.1 would
    // otherwise give -0.05, which is not 0 and would only sink further.
    m_activation_delay = std::max(m_activation_delay - delta, 0.f);
    return;
  }
  // Comes before the test of m_is_active, because the blend belongs to the time after StandDown,
  // when the turret is inactive.
  BlendBarrelBack(delta);
  // With the camera at z 1000, a distance of 300 and no offset, mounts up to z 1300 are awake.
  // There is no lower bound here; MayShoot deals with a turret that the camera has passed.
  const float range_z = camera_movement::s_camera_pos.z + distance_shoot + camera_movement::s_landscape_z_offset;
  if (!m_is_active || !turret_mesh || turret_mesh->Position().z > range_z) return;
  // Taking the flag starts one cycle, however many updates follow; OnEnable, OnStart and OnSpawn
  // set it again.
  if (std::exchange(m_play_animations, false)) {
    StartRoutine(PlayAnimationsCR(), kPopUpRoutine);
    return;
  }

  if (turn_to_enemy) {
    if (target_enemy_type != eActiveEnemyType::AET_PLAYER && !forced_target) SearchTarget(delta);
    if (m_enemy_plane_trans) Aim(m_enemy_plane_trans->Position(), delta);
  }
  if (rocket_bullet) UpdateRocket(range_z);
  if (active_weapons && m_control_weapons) active_weapons->EnableShooting(MayShoot());
}

// Hides the jump between the barrel's last aim and the clip that takes it down.
void turret_controller::BlendBarrelBack(float delta) {
  if (m_blend_timer == 0 || !cannon_trans) return;
  // The weight is the share of the blend still left. With SetBlendTime(1) and 0.75 seconds to go,
  // the barrel is three quarters of the way from its present rotation to m_blend_start_rot.
  cannon_trans->SetRotation(Slerp(cannon_trans->Rotation(), m_blend_start_rot, m_blend_timer * m_blend_inv_time));
  m_blend_timer = std::max(m_blend_timer - delta, 0.f);
}

void turret_controller::SearchTarget(float delta) {
  // The first choice also waits for the period, and until then a turning turret has no target and
  // MayShoot refuses. Later the target is dropped and drawn again at each period, even if it is
  // still there.
  if ((m_check_enemy_timer += delta) <= kSearchPeriod) return;
  m_check_enemy_timer = 0;
  // The old target is told before the new one is chosen. If the draw returns the same object, it
  // gets the clearing first and the setting last, and so stays followed.
  if (Object* old_target = std::exchange(m_enemy_plane_trans, nullptr)) old_target->Send("ClearFollowingTurret");
  if (globals::s_instance)
    m_enemy_plane_trans = globals::s_instance->GetRandomEnemyTransform(target_enemy_type, turret_mesh);
  if (m_enemy_plane_trans) m_enemy_plane_trans->Send("SetFollowingTurret", GetObject());
}

void turret_controller::Aim(Vec3 target, float delta) {
  const Vec3 mount = turret_mesh->Position();
  if (!locked_rot_x) {
    TurnFreely(target - mount, delta);
  } else if (!use_pitch) {
    Yaw(target - mount, delta);
    PitchBarrel(target, delta);
  } else {
    // The line from the camera through the mount meets the flight plane where the mount appears to
    // stand on screen. Yawing from that point makes the shot look right to the player. If the line
    // misses the plane, the aim stays as it was.
    const Ray sight(camera_movement::s_camera_pos, mount - camera_movement::s_camera_pos);
    if (float distance = 0; player_controller::s_player_plane.Cast(sight, distance)) {
      const Vec3 way = WithY(target - sight.At(distance), 0);
      // Distance times the inverse bullet speed is the flight time, and the camera's speed turns
      // that into a lead. A way of 300 at 1/150 takes 2 seconds, so at a camera speed of 40 and a
      // ratio of 1 the aim moves 80 forward.
      const float lead = Length(way) * m_bullet_speed_inv * camera_movement::s_speed * camera_speed_ratio_new;
      Yaw(way + kForward * lead, delta);
      PitchBarrel(target, delta);
    }
  }
  ApplyLimits();
}

void turret_controller::TurnFreely(Vec3 direction, float delta) {
  const Quat now = turret_mesh->Rotation();
  const Quat wanted = LookRotation(Normalized(direction));
  // The first way has a fixed top speed. The second covers a share of what is left, so it slows
  // down near the target: smooth 2 and a frame of 0.02 turn 4 percent of the remaining angle.
  turret_mesh->SetRotation(use_new_smooth ? RotateTowards(now, wanted, new_smooth_max_speed * delta)
                                          : Slerp(now, wanted, delta * smooth));
}

void turret_controller::Yaw(Vec3 direction, float delta) {
  const Quat wanted = LookRotation(Normalized(WithY(direction, 0)));
  if (!use_new_smooth) return turret_mesh->SetRotation(Slerp(turret_mesh->Rotation(), wanted, delta * smooth));
  Vec3 angles = turret_mesh->Euler();
  // The damping keeps its speed in m_cur_rotation_speed_y between frames, which is why the spawn
  // and enable handlers set it to zero.
  angles.y = SmoothDampAngle(angles.y, ToEuler(wanted).y, m_cur_rotation_speed_y, new_smooth_time, new_smooth_max_speed,
                             delta);
  turret_mesh->SetEuler(angles);
}

void turret_controller::PitchBarrel(Vec3 target, float delta) {
  if (!cannon_trans) return;
  // The height of a unit direction is the sine of its elevation. Rounding can push it just past 1,
  // where asin gives NaN, and that would end up in the barrel's rotation.
  const float rise = Clamp(Normalized(target - cannon_trans->Position()).y, -1, 1);
  // A target above needs a negative angle: a rise of 0.5 is 30 degrees and gives -30, or -20 under
  // a limit of 20.
  const float pitch = Limited(-std::asin(rise) * kRadToDeg, limit_angle_x);
  Vec3 angles = cannon_trans->LocalEuler();
  angles.x = use_new_smooth ? SmoothDampAngle(angles.x, pitch, m_cur_rotation_speed_x, new_smooth_time,
                                              new_smooth_max_speed, delta)
                            : LerpAngle(angles.x, pitch, delta * smooth);
  cannon_trans->SetLocalEuler(angles);
}

void turret_controller::ApplyLimits() {
  // With no limits the rotation is left untouched. With either one set, the local roll is reset to
  // 0 as well, and an axis whose own limit is 0 passes unclamped.
  if (limit_angle_x == 0 && limit_angle_y == 0) return;
  const Vec3 angles = turret_mesh->LocalEuler();
  turret_mesh->SetLocalEuler({Limited(angles.x, limit_angle_x), Limited(angles.y, limit_angle_y), 0});
}

void turret_controller::UpdateRocket(float range_z) {
  Object& rocket = rocket_bullet->GetObject();
  if (!m_rocket_bullet_fired && turret_mesh->Position().z < range_z) {
    // Taken off the turret before the launch, so that it no longer moves along with its parent.
    rocket.SetParent(nullptr);
    rocket_bullet->EmitBullet(turret_mesh, rocket.Position(), rocket.Rotation(), -1);
    m_rocket_bullet_fired = true;
  }
  if (m_rocket_bullet_fired && rocket.IsActive()) rocket_bullet->UpdateInternal();
}

bool turret_controller::MayShoot() const {
  // With a spline camera the z coordinate does not tell what lies behind, so nothing counts as
  // passed.
  const bool passed = !camera_movement::s_spline_cam && turret_mesh->Position().z < camera_movement::s_camera_pos.z;
  return !passed && (m_enemy_plane_trans || !turn_to_enemy) &&
         !Achievements::HasPlayingEventFlag(EventFlag::EF_NO_TURRET_SHOOT);
}

Routine turret_controller::PlayAnimationsCR() {
  while (GetObject().IsActive()) {
    // Aiming stops while the clip moves the turret, though it can already be hit from here until
    // it has sunk again.
    m_is_active = false;
    SetExposed(true);
    PlayShowAnimation(false);
    while (animation_show->IsPlaying()) co_await NextFrame();

    m_is_active = true;
    co_await Seconds(anim_shooting_time);

    StandDown();
    // Read before the clip starts backwards, as BlendBarrelBack needs the barrel's last aim and
    // not a pose of the clip.
    if (cannon_trans) m_blend_start_rot = cannon_trans->Rotation();
    SetBlendTime(1);
    PlayShowAnimation(true);
    do {
      co_await NextFrame();
    } while (animation_show->IsPlaying());

    SetExposed(false);
    co_await Seconds(anim_hidden_time);
  }
}

void turret_controller::PlayShowAnimation(bool backwards) {
  animation_show->Play();
  for (ClipState* state : animation_show->States()) {
    state->speed = backwards ? -anim_speed : anim_speed;
    // Playing backwards has to begin at the end of the clip; from time 0 there would be nothing
    // left to play.
    state->time = backwards ? state->Length() : 0;
  }
}

void turret_controller::SetExposed(bool exposed) {
  if (camera_collider_obj) camera_collider_obj->SetActive(exposed);
  if (destroyable_obj) {
    if (exposed) {
      destroyable_obj->OnSetVulnerable();
    } else {
      destroyable_obj->OnSetInvulnerable();
    }
  } else {
    GetObject().Send(exposed ? MessageName("OnSetVulnerable") : MessageName("OnSetInvulnerable"));
  }
}

void turret_controller::CheckContent(std::vector<std::string>& problems) const {
  if (!turret_mesh) problems.push_back("without a turret_mesh it never aims or shoots");
  if (!animation_show) return;
  if (!animation_show->clip) return problems.push_back("animation_show needs a default clip");
  const Wrap wrap = animation_show->wrap != Wrap::Default ? animation_show->wrap : animation_show->clip->wrap;
  // A looping clip keeps IsPlaying true, so PlayAnimationsCR would stay in its first wait with
  // m_is_active false.
  if (wrap != Wrap::Default && wrap != Wrap::Once)
    problems.push_back("it never finishes rising: its clip must play once");
}

}  // namespace vantora
