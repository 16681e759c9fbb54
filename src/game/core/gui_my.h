#pragma once

#include <string_view>

#include "engine/base/ref.h"

namespace vantora {

class Texture;

/// Finds full-screen pictures, and shows or hides the cursor.
class GUIMy {
 public:
  /// From "_GuiWide/_ENG" or "_GuiWide" in landscape, else from "_Gui". May be none.
  static Ref<Texture> LoadGUITexture(std::string_view name);
  /// A picture of any format that the game reads, JPEG included. May be none.
  static Ref<Texture> LoadTextureFromResources(std::string_view path);

  // These only act where `PlatformUtils::IsStandalone`.
  static void ShowCursor();
  static void HideCursor();
  static void HideSystemCursor();
};

}  // namespace vantora
