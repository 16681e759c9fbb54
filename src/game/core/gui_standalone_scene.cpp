/*
 * Adopts the scene's music once at the start, then refreshes the key and pad flags in each frame.
 */
#include "game/core/gui_standalone_scene.h"

#include "engine/audio/sound_source.h"
#include "engine/input/input.h"
#include "engine/ui/ui_gamepad_binding.h"
#include "engine/world/type.h"
#include "game/core/gui_settings.h"
#include "game/core/input_my.h"

namespace vantora {

VANTORA_COMPONENT(GuiStandaloneScene);

void GuiStandaloneScene::Describe(Type<GuiStandaloneScene>& type) { type.Field("music", &GuiStandaloneScene::music); }

void GuiStandaloneScene::OnStart() {
  if (music) gui_settings::AdoptMusic(*music);
}

void GuiStandaloneScene::OnFrame() {
  InputMy::UpdateState();
  InputMy::UpdateMenuKeysState();
  // This follows `UpdateMenuKeysState` because that call assigns the back flag outright, and would
  // overwrite a true set before it.
  if (Input::Pressed(Key::Menu) || Input::Pressed(Key::Pause) || InputMy::GetPauseControllerButton()) {
    UIGamepadBinding::s_B_key_down = true;
  }
}

}  // namespace vantora
