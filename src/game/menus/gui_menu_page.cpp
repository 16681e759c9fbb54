/*
 * Switches a menu page on and off together with the objects tied to it. Activation shows the
 * objects, records the page in the shared s_active_page_type, runs what some page types need, and
 * then tells the page's own object. Deactivation goes the other way round, so both messages are
 * sent while the page is switched on. The record is not cleared on the way out: it names the last
 * page activated.
 */
#include "game/menus/gui_menu_page.h"

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/hud/gui_hud.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_shop.h"
#include "game/menus/gui_shop_iap.h"

namespace vantora {

using enum eGuiMenuPageType;

VANTORA_COMPONENT(GuiMessagePage);
VANTORA_COMPONENT(GuiMenuPage);
VANTORA_CLASS_STATE(GuiMenuPage, ClassState::StartingValues(GuiMenuPage::s_active_page_type));

void GuiMenuPage::Describe(Type<GuiMenuPage>& type) {
  type.Field("page_type", &GuiMenuPage::page_type)
      .Field("next_page_type", &GuiMenuPage::next_page_type)
      .Field("pop_up", &GuiMenuPage::pop_up)
      .Field("remove_from_stack", &GuiMenuPage::remove_from_stack)
      .Field("activate_parent", &GuiMenuPage::activate_parent)
      .Field("activate_other", &GuiMenuPage::activate_other)
      .Field("activate_others_list", &GuiMenuPage::activate_others_list)
      .Field("deactivate_others_list", &GuiMenuPage::deactivate_others_list)
      .Static("s_active_page_type", &s_active_page_type);
}

void GuiMenuPage::ActivatePage() {
  SwitchObjects(true);
  s_active_page_type = page_type;
  // For a test that drives the window from outside, as the names of scenes are.
  LogInfo("Showing page {}", NameOf(page_type));
  if (page_type == GMP_SHOP_WEAPONS && GuiShop::s_instance) GuiShop::s_instance->OnShowShop();
  if (page_type == GMP_ARCADE_MAP && GuiMainMenu::s_instance) GuiMainMenu::s_instance->OnArcadeSelected();
  if (page_type == GMP_SHOP_IAP) GuiShopIAP::ShowShopIAP();
  if (page_type == GMP_SETTINGS) GuiHud::ShowSettings();
  GetObject().Send("OnMenuPageActivated");
}

// The message has to go first, while the page's object is still active, and SwitchObjects last.
void GuiMenuPage::DeactivatePage() {
  GetObject().Send("OnMenuPageDeactivated");
  if (page_type == GMP_SHOP_IAP) GuiShopIAP::HideShopIAP();
  if (page_type == GMP_SETTINGS) GuiHud::HideSettings();
  SwitchObjects(false);
}

void GuiMenuPage::SwitchObjects(bool active) {
  if (activate_parent) SetShown(GetObject().Parent(), active);
  GetObject().SetActive(active);
  SetShown(activate_other, active);
  SetAllActive(activate_others_list, active);
  // Inverted, so these come back when the page closes, whatever state they were in before it
  // opened.
  SetAllActive(deactivate_others_list, !active);
}

}  // namespace vantora
