#pragma once

#include "engine/world/component.h"

namespace vantora {

class Texture;
class UILabel;
class UITexture;
class UIWidget;

/// The first scene of a run.
inline constexpr std::string_view kBootScene = "Boot";

/// Boots the game: looks at the device, turns the screen, shows the splash picture and loads the menu.
class gui_loading_main_menu : public Component {
 public:
  static void Describe(Type<gui_loading_main_menu>& type);

  Ref<Texture> loading_texture;
  std::string loading_texture_name;  ///< A picture of "_Gui" or "_GuiWide", if `loading_texture` is none.
  Ref<Object> game_logo_root;
  Ref<UILabel> loading_label;
  Ref<UILabel> info_label;
  Ref<UITexture> ui_texture_landscape;
  Ref<UITexture> ui_texture_landscape_over_16_9;
  Ref<UITexture> ui_texture_portrait;
  Ref<Object> screen_orientation_handler;  ///< An inactive root with a `ScreenOrientationHandler`.
  Ref<UIWidget> safe_area;                 ///< Its left (landscape) or top (portrait) anchor follows the safe area.

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine SplashCR();
  Routine TurnScreenCR(bool landscape);
  void FitSafeArea();
  void ShowSplashPicture();
};

}  // namespace vantora
