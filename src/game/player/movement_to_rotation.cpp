/*
 * Turns steering into a yaw of the object. OnFrame measures how far the screen position moved
 * since the last frame, then either turns towards that direction through SteeredYaw or swings back
 * towards 0. Both ways share m_cur_rotation_speed_y, so a change from one to the other carries on
 * the turning speed.
 */
#include "game/player/movement_to_rotation.h"

#include "engine/render/screen.h"
#include "engine/world/type.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

VANTORA_COMPONENT(MovementToRotation);

void MovementToRotation::Describe(Type<MovementToRotation>& type) {
  type.Field("smooth_time", &MovementToRotation::smooth_time)
      .Field("smooth_max_speed", &MovementToRotation::smooth_max_speed)
      .Field("dir_weight", &MovementToRotation::dir_weight)
      .Field("euler_angle_y_min", &MovementToRotation::euler_angle_y_min)
      .Field("euler_angle_y_max", &MovementToRotation::euler_angle_y_max)
      .Field("dampening_time", &MovementToRotation::dampening_time)
      .Field("dampening_max_speed", &MovementToRotation::dampening_max_speed)
      .Field("min_speed", &MovementToRotation::min_speed)
      .Field("abs_z", &MovementToRotation::abs_z);
}

void MovementToRotation::InitWeapon() {
  // The player may be created after this is first enabled.
  if (!m_player_controller) m_player_controller = player_controller::s_instance;
  // The rest rotation is taken once only; a later call would take a steered pose for it.
  if (m_transform) return;
  m_transform = GetObject();
  m_default_local_rot = m_transform->LocalRotation();
}

void MovementToRotation::OnEnable() {
  InitWeapon();
  m_transform->SetLocalRotation(m_default_local_rot);
  m_cur_rotation_speed_y = 0;
  // Starts from the present position, or the first frame would read all movement made while
  // disabled as one jump.
  m_prev_screen_pos = m_player_controller ? m_player_controller->m_screen_pos : kZero;
}

void MovementToRotation::OnFrame() {
  // The speed below is divided by the delta, so a stopped clock must end here.
  if (Clock::Delta() == 0 || !m_player_controller) return;
  const Vec3 movement = Movement();
  // The weight counts twice: a move of 0.02 along x in 0.02 seconds gives 1 at weight 1, but 0.5 *
  // 0.01 / 0.02 = 0.25 at weight 0.5.
  const float speed = Length(dir_weight * Normalized(movement)) * Length(dir_weight * movement) / Clock::Delta();
  Vec3 angles = m_transform->LocalEuler();
  if (speed > min_speed) {
    angles.y = SteeredYaw(angles.y, dir_weight * movement, speed);
  } else if (dampening_time > 0) {
    angles.y =
        SmoothDampAngle(angles.y, 0, m_cur_rotation_speed_y, dampening_time, dampening_max_speed, Clock::Delta());
  }
  m_transform->SetLocalEuler(angles);
  m_prev_screen_pos = m_player_controller->m_screen_pos;
}

// In screen heights, laid on the flight plane. The shop's preview wanders by itself.
Vec3 MovementToRotation::Movement() const {
  const float time = Clock::SceneTime();
  const Vec2 moved = PlayerSpecialWeapon::s_main_menu_preview
                         ? Vec2(PingPong(0.5f * time, 1), PingPong(0.6f * time + 0.5f, 1)) - 0.5f
                         : Vec2(m_player_controller->m_screen_pos - m_prev_screen_pos) / Screen::Size().y;
  return {moved.x, 0, abs_z ? std::abs(moved.y) : moved.y};
}

float MovementToRotation::SteeredYaw(float yaw, Vec3 direction, float speed) {
  const float wanted = ToEuler(LookRotation(Normalized(direction))).y;
  yaw = smooth_time > 0 ? SmoothDampAngle(yaw, wanted, m_cur_rotation_speed_y, smooth_time, speed * smooth_max_speed,
                                          Clock::Delta())
                        : wanted;
  const bool limited = euler_angle_y_min != 0 || euler_angle_y_max != 0;
  // A yaw read back as 350 becomes -10 before the clamp; unconverted, limits of -10 and 10 would
  // throw it to 10.
  return limited ? Clamp(DeltaAngle(0, yaw), euler_angle_y_min, euler_angle_y_max) : yaw;
}

}  // namespace vantora
