/*
 * Opens and closes the store page and keeps track of the dialog that covers the screen during a
 * purchase. The static calls act on the instances that Init stores, and before that the page's
 * calls do nothing. While the billing carrier is not ready, a wait panel is up; the first frame
 * that finds it ready takes the panel down and redraws the entries.
 */
#include "game/menus/gui_shop_iap.h"

#include "engine/base/class_state.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/core/missions.h"
#include "game/hud/hud_helpers.h"
#include "game/online/billing_carrier_base.h"

namespace vantora {

VANTORA_COMPONENT(GuiBillingDialog);
VANTORA_CLASS_STATE(GuiBillingDialog, ClassState::StartingValues(GuiBillingDialog::s_instance));

void GuiBillingDialog::Describe(Type<GuiBillingDialog>& type) {
  type.Field("buy_button", &GuiBillingDialog::buy_button).Field("cancel_button", &GuiBillingDialog::cancel_button);
}

void GuiBillingDialog::OnCreate() {
  SetShown(buy_button, false);
  SetShown(cancel_button, false);
}

void GuiBillingDialog::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().IsActiveSelf()) problems.push_back("must be stored inactive, or it covers the screen from the start");
}

void GuiBillingDialog::ShowDialog() { SetShown(s_instance, true); }

void GuiBillingDialog::HideDialog() { SetShown(s_instance, false); }

bool GuiBillingDialog::IsActive() { return IsShown(s_instance); }

VANTORA_COMPONENT(GuiShopIAP);
VANTORA_CLASS_STATE(GuiShopIAP, ClassState::StartingValues(GuiShopIAP::s_instance, GuiShopIAP::s_iap_hide_callback));

void GuiShopIAP::Describe(Type<GuiShopIAP>& type) {
  type.Field("wait_init_panel_go", &GuiShopIAP::wait_init_panel_go)
      .Field("gui_billing_dialog", &GuiShopIAP::gui_billing_dialog)
      .Field("ingame_background", &GuiShopIAP::ingame_background)
      .Field("ingame_header", &GuiShopIAP::ingame_header)
      .Message("HideShopIAP", &GuiShopIAP::HideShopIAP);
}

void GuiShopIAP::Init() {
  s_instance = this;
  // The dialog is stored inactive, so the page, not the dialog itself, registers it.
  if (gui_billing_dialog) gui_billing_dialog->Init();
}

void GuiShopIAP::ShowShopIAP(std::function<void()> on_hide) {
  if (!s_instance) return;
  // Replaces the callback of an earlier call, which then never runs; opening without one clears
  // it.
  s_iap_hide_callback = std::move(on_hide);
  for (const Ref<Object>& part : {s_instance->ingame_background, s_instance->ingame_header}) {
    SetShown(part, !Missions::s_main_menu_loaded);
    if (part) part->Broadcast("ResetAnchors");
  }
  s_instance->GetObject().SetActive(true);
  s_instance->GetObject().Send("ResetAnchors");
}

void GuiShopIAP::SelectWayBackToMission() {
  if (s_instance) SelectByKeys(s_instance->ingame_header);
}

void GuiShopIAP::HideShopIAP() {
  if (!s_instance) return;
  SetShown(s_instance->ingame_background, false);
  SetShown(s_instance->ingame_header, false);
  // The page is hidden before the callback runs; the other way round, a callback that opens the
  // page again would have it closed at once.
  SetShown(s_instance, false);
  // Taken out first, as it may open the page again.
  if (const auto on_hide = std::exchange(s_iap_hide_callback, nullptr)) on_hide();
}

void GuiShopIAP::ShopIAPUpdateGui() {
  if (s_instance) s_instance->GetObject().Broadcast("UpdateGui");
}

void GuiShopIAP::OnStart() {
  SetShown(wait_init_panel_go, true);
  BillingCarrierBase::GetInstance().InitializeAppMy();
}

void GuiShopIAP::OnFrame() {
  // The panel's own state makes this happen once: after it is hidden, later frames stop here.
  if (!BillingCarrierBase::s_initalized || !IsShown(wait_init_panel_go)) return;
  wait_init_panel_go->SetActive(false);
  // Entries drawn before the carrier was ready may lack a price, so they are all drawn again.
  ShopIAPUpdateGui();
}

VANTORA_COMPONENT(GuiShopCoins);
VANTORA_COMPONENT(GuiShopGeneric);
VANTORA_COMPONENT(GuiShopDailyRewards);
VANTORA_COMPONENT(GuiShopEventPoints);
VANTORA_COMPONENT(GuiShopPlaneIcon);
VANTORA_COMPONENT(GuiShopWeapon);

}  // namespace vantora
