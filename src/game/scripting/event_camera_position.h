#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Blends the camera to another pose on its moving rail.
class EventCameraPosition : public Component {
 public:
  static void Describe(Type<EventCameraPosition>& type);

  Vec3 camera_position;           ///< x is absolute, y counts from the starting height and z along the rail.
  Vec3 camera_rotation;           ///< Euler degrees.
  float fov = 0;                  ///< 0 is the camera's default.
  float player_cam_offset_y = 0;  ///< How far below the camera the plane flies; 0 keeps it.

  // In landscape, each that is not zero replaces its namesake.
  Vec3 landscape_camera_position;
  Vec3 landscape_camera_rotation;
  float landscape_fov = 0;
  float landscape_player_cam_offset_y = 0;
  float landscape_rot_x_offset = -8;  ///< Added to the pitch without a landscape rotation; 0 takes the camera's own.

  float blend_time = 4;
  float airplane_roll_degrees = 720;
  bool reset_z_pos = false;            ///< z counts from the rail, not from the last such pose.
  bool move_along_camera_dir = false;  ///< The rail then runs the way that the camera faces.

  void OnRunEvent();
};

/// Blends the camera back to the pose that the mission started with.
class EventCameraPositionRestore : public Component {
 public:
  static void Describe(Type<EventCameraPositionRestore>& type);

  float blend_time = 4;
  float position_z = 0;  ///< Along the rail.
  float airplane_roll_degrees = 720;

  void OnRunEvent();
};

}  // namespace vantora
