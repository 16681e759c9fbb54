#pragma once

#include "engine/world/component.h"

namespace vantora {

/// The camera rig that shows the player's real plane, parked far to the side of the level, behind the shop.
class gui_airplane : public Component {
 public:
  static void Describe(Type<gui_airplane>& type);

  Ref<Camera> airplane_camera;  ///< On a child of the rig; its x and height are set from here.

  static inline Ref<gui_airplane> s_instance;
  static inline float s_cam_pos_y = 130;

  static void SetInstance(gui_airplane* rig) { s_instance = rig; }
  static void Activate();
  static void Deactivate();
  /// Keeps the preview's bullets and shadow going while the mission is paused.
  static void DrawAirplane();
};

}  // namespace vantora
