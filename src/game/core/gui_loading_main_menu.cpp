/*
 * Runs the boot scene as one routine, `SplashCR`, started once the labels and logo have been
 * hidden. It turns the screen first, then sets the quality, and only then lays out the splash,
 * because the margins and the picture depend on the final orientation and size. The menu is loaded
 * last, a frame after the picture is set up.
 */
#include "game/core/gui_loading_main_menu.h"

#include "engine/platform/stores.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/gui_empty_scene.h"
#include "game/core/gui_my.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/core/quality_manager.h"

namespace vantora {

VANTORA_COMPONENT(gui_loading_main_menu);

namespace {

// Accepts null, so a scene may leave out widgets it does not use.
void Show(Component* widget, bool shown) {
  if (widget) widget->GetObject().SetActive(shown);
}

}  // namespace

void gui_loading_main_menu::Describe(Type<gui_loading_main_menu>& type) {
  using Self = gui_loading_main_menu;
  type.Field("loading_texture", &Self::loading_texture)
      .Field("loading_texture_name", &Self::loading_texture_name)
      .Field("game_logo_root", &Self::game_logo_root)
      .Field("loading_label", &Self::loading_label)
      .Field("info_label", &Self::info_label)
      .Field("ui_texture_landscape", &Self::ui_texture_landscape)
      .Field("ui_texture_landscape_over_16_9", &Self::ui_texture_landscape_over_16_9)
      .Field("ui_texture_portrait", &Self::ui_texture_portrait)
      .Field("screen_orientation_handler", &Self::screen_orientation_handler)
      .Field("safe_area", &Self::safe_area);
}

void gui_loading_main_menu::OnCreate() {
  PlatformUtils::DetectSPen();
  // The label and logo would otherwise show before the screen has turned. `SplashCR` brings both
  // back together with the picture.
  Show(loading_label, false);
  Show(info_label, false);
  if (game_logo_root) game_logo_root->SetActive(false);
  GUIMy::HideCursor();
  GUIMy::HideSystemCursor();
}

void gui_loading_main_menu::OnStart() { StartRoutine(SplashCR()); }

Routine gui_loading_main_menu::SplashCR() {
  globals::DetectDevices();
  // With nothing stored, as on a first run, the device's preferred orientation decides.
  const bool landscape = Stores::Plain().GetInt(GuiEmptyScene::kLandscapeKey, globals::IsLandscapePrefered()) == 1;
  if (PlatformUtils::IsPortraitLandscapeChangeAllowed() && landscape != PlatformUtils::IsLandscape()) {
    co_await TurnScreenCR(landscape);
  }
  QualityManager::InitQuality();
  if (QualityManager::s_screen_res_ratio_ix != 0) {
    // A ratio other than 0 gets a few frames to take effect before the layout below reads the
    // screen size.
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
  }

  FitSafeArea();
  ShowSplashPicture();
  if (game_logo_root) game_logo_root->SetActive(true);
  Show(loading_label, true);
  PlatformUtils::StartActivityIndicator();
  co_await NextFrame();
  // Activated only after the turn above is finished, so it is not yet running while this routine
  // turns the screen.
  if (screen_orientation_handler) screen_orientation_handler->SetActive(true);
  Missions::LoadMainMenu(false);
}

Routine gui_loading_main_menu::TurnScreenCR(bool landscape) {
  constexpr float kPatience = 1;
  const ScreenOrientation wanted = landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  for (int frame = 0; frame < 10; ++frame) co_await NextFrame();
  Screen::SetOrientation(wanted);
  // Waits for the screen to report the wanted shape, for about a second at most, so a device that
  // does not turn cannot hold up the boot. It also gives up if the orientation set is no longer
  // the wanted one. Unscaled time keeps the limit independent of the game's time scale.
  for (float waited = 0; waited < kPatience; waited += Clock::UnscaledDelta()) {
    if (Screen::Orientation() != wanted || PlatformUtils::IsLandscape() == landscape) break;
    co_await NextFrame();
  }
  for (int frame = 0; frame < 30; ++frame) co_await NextFrame();
}

void gui_loading_main_menu::FitSafeArea() {
  if (!safe_area || !PlatformUtils::CanUseSafeArea()) return;
  const Rect area = PlatformUtils::GetScreenSafeAreaRelativeRect();
  if (PlatformUtils::IsLandscape()) {
    safe_area->SetAnchorRelative(UISide::kLeft, area.x);
  } else {
    // The top edge is the lower edge plus the height: a y of 0.05 and a height of 0.9 put the
    // anchor at 0.95.
    safe_area->SetAnchorRelative(UISide::kTop, area.y + area.height);
  }
}

void gui_loading_main_menu::ShowSplashPicture() {
  constexpr float kWideShape = 1.778f;
  // The folder searched depends on the orientation, so this must run after the turn. A texture set
  // in the scene is used as it is.
  if (!loading_texture) loading_texture = GUIMy::LoadGUITexture(loading_texture_name);
  const Ref<UITexture> chosen = !PlatformUtils::IsLandscape()                     ? ui_texture_portrait
                                : Screen::Width() > kWideShape * Screen::Height() ? ui_texture_landscape_over_16_9
                                                                                  : ui_texture_landscape;
  // The widgets that were not chosen are hidden, even if the chosen one is missing from the scene.
  for (const Ref<UITexture>& widget : {ui_texture_landscape, ui_texture_landscape_over_16_9, ui_texture_portrait}) {
    Show(widget, widget == chosen);
  }
  if (chosen) chosen->SetTexture(loading_texture);
}

}  // namespace vantora
