#pragma once

#include "engine/world/component.h"

namespace vantora {

class player_controller;

/// Yaws a part of the plane the way that the player steers, and lets it swing back afterwards.
class MovementToRotation : public Component {
 public:
  static void Describe(Type<MovementToRotation>& type);

  float smooth_time = 0;       ///< 0 turns at once.
  float smooth_max_speed = 0;  ///< Degrees for each screen height steered.
  Vec3 dir_weight = kOne;
  float euler_angle_y_min = -10;  ///< With both at 0 it turns freely.
  float euler_angle_y_max = 10;
  float dampening_time = 0;  ///< Of the swing back; at 0 it stays.
  float dampening_max_speed = 0;
  float min_speed = 0.001f;  ///< Screen heights a second.
  bool abs_z = false;        ///< Steering down counts as steering up.

  void InitWeapon();
  void OnStart() override { InitWeapon(); }
  void OnEnable() override;
  void OnFrame() override;

 private:
  Vec3 Movement() const;
  float SteeredYaw(float yaw, Vec3 direction, float speed);

  Ref<Object> m_transform;
  Quat m_default_local_rot;
  Vec3 m_prev_screen_pos;
  Ref<player_controller> m_player_controller;
  float m_cur_rotation_speed_y = 0;
};

}  // namespace vantora
