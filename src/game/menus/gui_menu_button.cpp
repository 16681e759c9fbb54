/*
 * Turns a click on a menu button into a page change through GuiMainMenu, and can then pass a named
 * message to the object of the page it asked for. A back press is screened first: an active
 * billing dialog swallows it, and an open settings dialog gets it instead of the menu.
 */
#include "game/menus/gui_menu_button.h"

#include "engine/world/type.h"
#include "game/core/global_player_data.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_menu_page.h"
#include "game/menus/gui_shop_iap.h"

namespace vantora {

VANTORA_COMPONENT(GuiMenuButton);

void GuiMenuButton::Describe(Type<GuiMenuButton>& type) {
  type.Field("activate_page_type", &GuiMenuButton::activate_page_type)
      .Field("callFunctionAfterEnable", &GuiMenuButton::callFunctionAfterEnable)
      .Message("OnClick", &GuiMenuButton::OnClick);
}

void GuiMenuButton::OnClick() {
  if (activate_page_type == eGuiMenuPageType::GMP_SPECIAL_BACK) {
    if (GuiBillingDialog::IsActive()) return;
    const Ref<GlobalPlayerData> shared = GlobalPlayerData::s_instance;
    if (GuiMenuPage::s_active_page_type == eGuiMenuPageType::GMP_SETTINGS && shared &&
        shared->settings_dialog_instance) {
      // The dialog has pages of its own, and asks to go back once it is on its first.
      shared->settings_dialog_instance->Broadcast("OnSettingsBackButtonClick");
      return;
    }
  }
  GuiMainMenu::ActivateMenuPage(activate_page_type);
  if (callFunctionAfterEnable.empty()) return;
  // Looked up after activation, and skipped when FindMenuPage returns nothing for the type.
  if (const auto page = GuiMainMenu::FindMenuPage(activate_page_type)) page->GetObject().Send(callFunctionAfterEnable);
}

}  // namespace vantora
