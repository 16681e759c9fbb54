/*
 * Looks up pictures by orientation and switches between the game's own cursor and none, with the
 * system cursor kept hidden in both cases.
 */
#include "game/core/gui_my.h"

#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud.h"

namespace vantora {

Ref<Texture> GUIMy::LoadGUITexture(std::string_view name) {
  const auto load = [name](std::string folder) { return LoadTextureFromResources(folder.append(name)); };
  if (PlatformUtils::IsLandscape()) {
    // The order matters: a picture in the "_ENG" folder wins over the general wide one, and the
    // portrait folder is the last resort.
    for (const char* folder : {"_GuiWide/_ENG/", "_GuiWide/"}) {
      if (const Ref<Texture> texture = load(folder)) return texture;
    }
  }
  return load("_Gui/");
}

Ref<Texture> GUIMy::LoadTextureFromResources(std::string_view path) { return Resources::Load<Texture>(path); }

void GUIMy::ShowCursor() {
  if (PlatformUtils::IsStandalone()) GuiHud::ShowCursor();
  // Showing the cursor means the one of `GuiHud`; the system's must stay hidden or two would be
  // seen.
  HideSystemCursor();
}

void GUIMy::HideCursor() {
  if (PlatformUtils::IsStandalone()) GuiHud::HideCursor();
  HideSystemCursor();
}

void GUIMy::HideSystemCursor() {
  if (PlatformUtils::IsStandalone()) Input::SetCursorVisible(false);
}

}  // namespace vantora
