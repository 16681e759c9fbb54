/*
 * Stands between two scenes, so that the old one is gone before the next is loaded.
 * `LoadEmptySceneThenLevel` remembers the target in a static, as the caller's scene does not last,
 * and loads the empty scene. There the old state is cleared on creation, a requested screen turn
 * is carried out, and `OnFrame` then loads the target.
 */
#include "game/core/gui_empty_scene.h"

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/render/screen.h"
#include "engine/world/scene.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/input_my.h"
#include "game/core/platform_utils.h"
#include "game/core/quality_manager.h"
#include "game/hud/gui_hud.h"
#include "game/menus/gui_settings.h"

namespace vantora {

VANTORA_COMPONENT(GuiEmptyScene);
VANTORA_CLASS_STATE(GuiEmptyScene, ClassState::StartingValues(GuiEmptyScene::s_load_level_name));

void GuiEmptyScene::Describe(Type<GuiEmptyScene>& type) { type.Static("s_load_level_name", &s_load_level_name); }

void GuiEmptyScene::LoadEmptySceneThenLevel(std::string scene) {
  s_load_level_name = std::move(scene);
  Scenes::Load(s_empty_scene_name);
}

void GuiEmptyScene::ClearLastScene() {
  if (GuiHud::s_instance) GuiHud::s_instance->GetObject().SetActive(false);
  // What the classes kept of the scene being left, each as it registered with `ClassState` (the render settings'
  // shader state too: the scene is left for good).
  ClassState::ForgetScene();
  InputMy::ClearState();
}

void GuiEmptyScene::OnCreate() { ClearLastScene(); }

void GuiEmptyScene::OnStart() {
  PlatformUtils::StartActivityIndicator();
  if (GuiSettings::s_wait_for_orientation_change) StartRoutine(ChangeOrientationCR());
}

void GuiEmptyScene::OnFrame() {
  // The counter stands still while a turn is pending. The level is loaded on the second frame
  // after that, when the counter is 1, and later frames do not load it again.
  if (!GuiSettings::s_wait_for_orientation_change && frame_cnt++ == 1) Scenes::Load(s_load_level_name);
}

Routine GuiEmptyScene::ChangeOrientationCR() {
  constexpr int kResizeFrames = 3;
  constexpr int kTurnFrames = 30;
  // Remembered because the ratio is set to 0 for the turn and put back afterwards. Index 0 needs
  // neither step.
  const int ratio_index = QualityManager::s_screen_res_ratio_ix;
  if (ratio_index != 0) {
    QualityManager::SetScreenResolutionFromRatio(0);
    for (int frame = 0; frame < kResizeFrames; ++frame) co_await NextFrame();
  }
  // The turn is always to the other orientation, so the request carries no direction.
  Screen::SetOrientation(PlatformUtils::IsLandscape() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft);
  for (int frame = 0; frame < kTurnFrames; ++frame) co_await NextFrame();
  if (ratio_index != 0) {
    QualityManager::SetScreenResolutionFromRatio(ratio_index);
    for (int frame = 0; frame < kResizeFrames; ++frame) co_await NextFrame();
  }
  // Read after the turn, so it stores the orientation the screen really has.
  Stores::Plain().SetInt(kLandscapeKey, PlatformUtils::IsLandscape());
  // This releases `OnFrame` to load the level, so it must stay the last step.
  GuiSettings::s_wait_for_orientation_change = false;
}

}  // namespace vantora
