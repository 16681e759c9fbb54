#pragma once

#include "engine/world/component.h"

namespace vantora {

/// The scene on the way back to the menu. It clears what the last scene left and turns the screen if that was asked
/// for.
class GuiEmptyScene : public Component {
 public:
  static void Describe(Type<GuiEmptyScene>& type);

  /// In the plain store: 1 if the player last chose landscape, 0 if portrait.
  static constexpr char kLandscapeKey[] = "orientation_landscape";

  static inline std::string s_load_level_name = "Vx2_Menu2_V01";
  static inline const std::string s_empty_scene_name = "Vantora_2_x_Empty_Scene";

  static void LoadEmptySceneThenLevel(std::string scene);
  /// What every scene between two others does first.
  static void ClearLastScene();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Routine ChangeOrientationCR();

  int frame_cnt = 0;
};

}  // namespace vantora
