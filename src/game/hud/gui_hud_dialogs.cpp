#include "game/hud/gui_hud.h"

#include <algorithm>

#include "engine/render/held_scene.h"
#include "engine/ui/ui_widget.h"
#include "game/core/global_player_data.h"
#include "game/core/gui_my.h"
#include "game/hud/gui_pause_menu.h"
#include "game/hud/gui_revive.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/gui_plane_selection.h"
#include "game/menus/gui_shop.h"
#include "game/menus/gui_shop_iap.h"
#include "game/online/qyr_ads.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"

namespace vantora {

namespace {

Ref<Object> SettingsDialog() {
  return GlobalPlayerData::s_instance ? GlobalPlayerData::s_instance->settings_dialog_instance : nullptr;
}

}  // namespace

void GuiHud::ShowShop() {
  if (!s_instance) return;
  ShowPlaneSelection();
  if (GlobalPlayerData::s_instance) {
    if (Object* shop_object = GlobalPlayerData::s_instance->shop_instance) shop_object->Send("OnGameStartShowShop");
    if (const Ref<GuiShop> shop = GuiShop::s_instance ? GuiShop::s_instance : s_instance->gui_shop) {
      SetShown(shop, true);
      shop->OnShowShop();
      shop->GetObject().Broadcast("ResetAnchors");
    }
    QyrAds::RequestInterstitial();
  }
  GUIMy::ShowCursor();
}

void GuiHud::ShowPlaneSelection() {
  if (const auto planes = Part(&GuiHud::gui_plane_selection)) planes->ShowPlaneSelection();
}

void GuiHud::HidePlaneSelection() {
  if (const auto planes = Part(&GuiHud::gui_plane_selection)) planes->HidePlaneSelection();
}

void GuiHud::PlaneSelectionUpdateGui() {
  if (const auto planes = Part(&GuiHud::gui_plane_selection); planes && planes->GetObject().IsActive())
    planes->UpdateGui();
}

void GuiHud::PlaneSelectionUpdateFirepowerGui() {
  const auto planes = Part(&GuiHud::gui_plane_selection);
  if (planes && planes->GetObject().IsActive()) planes->UpdateFirepowerGui();
}

void GuiHud::PlaneSelectionActivateMainWeapon() {
  if (const auto planes = Part(&GuiHud::gui_plane_selection)) planes->ActivateMainWeapon();
}

void GuiHud::PlaneSelectionSelectBuyPlayButton() {
  if (s_instance) s_instance->StartRoutine(s_instance->SelectBuyPlayButtonCR());
}

Routine GuiHud::SelectBuyPlayButtonCR() {
  for (int frame = 0; frame < 5; ++frame) co_await NextFrame();
  if (!gui_plane_selection || !gui_plane_selection->upgrade_button_root || !player_controller::s_instance) co_return;
  const Ref<PlayerPlaneModel> plane = player_controller::s_instance->GetActivePlaneModel();
  SelectByKeys(plane && plane->IsPurchasedOrFree() ? gui_plane_selection->upgrade_button_root
                                                   : gui_plane_selection->buy_button_root);
}

// Behind the pause menu and the revive offer the world stands still, so the engine draws it once and shows that
// picture under the interface. The game's pause decides that, not a time scale of 0 alone, which also holds in a
// mission's first frames while the level still sets itself up behind the shop; and not a watch for changes, which
// would have to follow every object. While either dialog is up the player is paused: the rail and the player hold
// the camera at its pose and make no moves, and at a time scale of 0 no physics step, clip, particle or timer moves
// anything. A new scale takes effect a frame after it is set, so the frame in which the pause begins still moves the
// world; and in the first frame at 0 the camera is put back to where it was before that one, which the planes about
// it were seen to follow only in the frame after. So the world counts as still from its second whole frame at 0. What
// the player can change meanwhile, the window's size and the quality in the settings, draws the picture again: the
// engine sees a new size, sampling, keyword or quality value for itself, and the quality manager and the render
// settings say when they switch objects on or off.
void GuiHud::HoldTheWorldWhileItStandsStill() {
  const bool dialog_up = IsShown(gui_pause_menu) || IsShown(gui_revive);
  const bool still = dialog_up && player_controller::s_paused && Clock::Scale() == 0 && Clock::Delta() == 0;
  m_frames_still = still ? std::min(m_frames_still + 1, kFramesBeforeHolding) : 0;
  if (m_ui_camera && m_frames_still == kFramesBeforeHolding) HeldScene::Hold(*m_ui_camera);
}

void GuiHud::ShowSettings() { SetShown(SettingsDialog(), true); }

void GuiHud::HideSettings() { SetShown(SettingsDialog(), false); }

void GuiHud::ShowBuyGemsDialog() {
  const auto dialog = Part(&GuiHud::buy_gems_dialog);
  SetShown(dialog, true);
  if (dialog) dialog->Send("UpdateGui");
}

void GuiHud::HideBuyGemsDialog() { SetShown(Part(&GuiHud::buy_gems_dialog), false); }

void GuiHud::ShowRevive() {
  if (const auto revive = Part(&GuiHud::gui_revive)) revive->ShowRevive();
}

void GuiHud::HideRevive() {
  if (const auto revive = Part(&GuiHud::gui_revive)) revive->HideRevive();
}

void GuiHud::ShowPauseMenu() {
  if (const auto menu = Part(&GuiHud::gui_pause_menu)) menu->OnPauseClick();
}

void GuiHud::SetPauseMenuAlpha(float alpha) {
  const auto menu = Part(&GuiHud::gui_pause_menu);
  if (IsShown(menu) && menu->Get<UIWidget>()) menu->Get<UIWidget>()->SetAlpha(alpha);
}

void GuiHud::OnShowShopIAPClick() {
  GuiShopIAP::ShowShopIAP([hud = Ref<GuiHud>(this)] {
    if (hud) hud->OnShopIAPHideCallback();
  });
}

void GuiHud::OnShopIAPHideCallback() { StartRoutine(SelectStoreButtonCR()); }

Routine GuiHud::SelectStoreButtonCR() {
  co_await NextFrame();
  if (!iap_shop_buttons.empty()) SelectByKeys(iap_shop_buttons.front());
}

void GuiHud::OnBuyCoinsBack() { GuiShopIAP::HideShopIAP(); }

}  // namespace vantora
