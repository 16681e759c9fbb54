#pragma once

#include "engine/world/component.h"

namespace vantora {

VANTORA_ENUM(RotatorAxis, Front, Right, Up);

/// Spins an object about one of its own axes: propellers, radars, mills.
class rotator : public Component {
 public:
  using RotationAxis = RotatorAxis;

  static void Describe(Type<rotator>& type);

  float rot_speed = 1;     ///< Turns a second.
  Ref<Object> rot_object;  ///< Its own object if none.
  RotationAxis axis_front_right_up = RotationAxis::Front;
  bool on_enable_reset_rot = false;
  bool randomize_start_rot = false;
  float randomize_start_speed_percentage = 0;  ///< How far the speed may differ, either way.
  bool randomize_start_rot_dir = false;

  /// Only the first call acts.
  void Init();
  /// Turns at full speed for that long, whatever its state.
  void Simulate(float time_step);
  /// Slows down if `sender` is the turned object.
  void StopRotation(Ref<Object> sender);
  void StopRotationNull() { m_slowing = true; }
  void OnDestroyMy();

  void OnEnable() override;
  void OnFrame() override;

 private:
  void Turn(float degrees);

  bool m_initialized = false;
  bool m_alive = false;
  bool m_slowing = false;
  float m_speed = 0;
  Vec3 m_axis = kForward;
  Quat m_start_rotation;
};

}  // namespace vantora
