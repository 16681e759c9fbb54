#pragma once

#include "engine/world/component.h"

namespace vantora {

class Animation;
class Spline;
class SplineControllerEx;

/// A trigger and a whole set of actions in one. It fires once: when the camera reaches it or its object is destroyed,
/// and if asked when it is spawned or its path is destroyed. A list of delays holds seconds from the firing, and only
/// counts if it is as long as its list of objects.
class triggered_events : public Component {
 public:
  static void Describe(Type<triggered_events>& type);

  float camera_speed = 0;
  bool camera_speed_event = false;  ///< Blends the rail to `camera_speed`.
  bool camera_restore_speed_event = false;
  bool camera_restore_position = false;
  Vec3 camera_position;  ///< Unless its y is 0, the camera jumps there. `EventCameraPosition` blends instead.
  Vec3 camera_rotation;
  float player_cam_offset_y = 0;  ///< How far below the camera the plane flies; 0 keeps it.
  bool resync_music = false;

  Ref<SplineControllerEx> spline_contr_ex;
  bool spline_main_camera = false;  ///< Takes the camera's own controller.
  Ref<Spline> spline_parent;
  bool spline_end_to_default = false;

  std::vector<Ref<Object>> activate_objects;  ///< With all that is below them, as `deactivate_objects`.
  std::vector<float> activate_delays;
  std::vector<Ref<Object>> deactivate_objects;
  std::vector<float> deactivate_delays;

  bool send_message_parent = false;
  bool send_message_root = false;
  Ref<Object> send_message_object;
  std::string send_message_string;
  Ref<Object> send_message_param;
  std::vector<Ref<Object>> send_message_objects;
  std::vector<float> send_message_delays;

  Ref<Animation> animation_play;
  Ref<Animation> animation_stop;
  bool on_path_destroy = false;
  bool on_spawn = false;
  bool arcade = true;  ///< The game modes in which the camera fires it.
  bool survival = false;

  static inline float s_camera_speed_lerp_len = 10;  ///< Units of travel.

  void RunEvents();
  void OnTriggerEnterMy();
  void OnDestroyMy() { RunEvents(); }
  void OnPathDestroy();
  void OnSpawn();
  void OnTriggerEnable() { m_triggered = false; }
  void OnTriggerDisable() { m_triggered = true; }

 private:
  using Action = std::function<void(Object&)>;

  void ForEach(const std::vector<Ref<Object>>& objects, const std::vector<float>& delays, const Action& action);
  Routine StaggerCR(std::vector<Ref<Object>> objects, std::vector<float> delays, Action action);
  Routine BlendSpeedCR(float new_speed);
  void SendMessages();
  void StartSpline();
  void ChangeCameraPose();

  bool m_triggered = false;
};

}  // namespace vantora
