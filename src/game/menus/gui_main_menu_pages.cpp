/*
 * Switches between menu pages and keeps the history that BACK follows. Requests come in through
 * ActivateMenuPage, which turns BACK and NEXT into a real page or action and calls itself with the
 * result; SwitchTo then records the page, hides the others and refreshes the shared buttons.
 * GuiMenuPage::s_active_page_type is the common state, and the order of steps in SwitchTo depends
 * on when it changes. OnFrame feeds keys and gamepad into the menu until the scene begins to
 * leave.
 */
#include "game/menus/gui_main_menu.h"

#include <algorithm>

#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_key_nav_entry.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_localized_label.h"
#include "engine/ui/ui_push_button.h"
#include "game/core/globals.h"
#include "game/core/input_my.h"
#include "game/core/missions.h"
#include "game/menus/gui_menu_page.h"
#include "game/menus/gui_player_info.h"
#include "game/menus/gui_select_language.h"
#include "game/online/global_ex.h"
#include "game/online/social_ex.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

namespace {

using enum eGuiMenuPageType;

// On pages outside this list OnFrame still updates the input state but sends no arrow keys to the
// navigation.
constexpr eGuiMenuPageType kPagesWithArrowKeys[] = {GMP_MAIN_MENU,          GMP_FRIENDS, GMP_SETTINGS, GMP_DEBUG,
                                                    GMP_LANGUAGE_SELECTION, GMP_SHOP_IAP};

}  // namespace

void GuiMainMenu::ActivateMenuPage(eGuiMenuPageType type) {
  const Ref<GuiMainMenu> menu = s_instance;
  // Asking for the page that is already active does nothing, so it neither touches the history nor
  // activates the page again.
  if (!menu || globals::s_aplication_quit || type == GuiMenuPage::s_active_page_type) return;
  if (SocialEx::s_instance && SocialEx::s_instance->resolvingConflict) return;

  if (type == GMP_SPECIAL_BACK) return ActivateMenuPage(menu->ResolveBack());
  if (type == GMP_SPECIAL_NEXT) {
    const eGuiMenuPageType next = menu->ResolveNext();
    // A page may name NEXT as its own next page. Passing that on would resolve the same page again
    // without end.
    if (next != GMP_SPECIAL_NEXT) ActivateMenuPage(next);
  } else if (type == GMP_SPECIAL_LOAD_MISSION) {
    // The mission load is no page: it leaves the history alone and runs as a routine, since it
    // waits a frame.
    menu->StartRoutine(menu->LoadPreparedMission());
  } else if (const Ref<GuiMenuPage> page = type == GMP_NONE ? nullptr : FindMenuPage(type)) {
    menu->SwitchTo(*page);
  }
}

eGuiMenuPageType GuiMainMenu::ResolveBack() {
  const eGuiMenuPageType active = GuiMenuPage::s_active_page_type;
  if (active == GMP_SHOP_EVENT_CONTACT_APPROVED) {
    // Skips the pages between the approval and the shop. With main menu, coin shop, another page
    // and the approval on the stack, BACK leads to the coin shop. The points shop wins if both are
    // there.
    for (const eGuiMenuPageType shop : {GMP_SHOP_EVENT_POINTS, GMP_SHOP_COINS}) {
      if (IsMenuPageInStack(shop)) return shop;
    }
  }
  // With the event deselected, LoadPreparedMission refuses to start until another one is chosen.
  if (active == GMP_EVENTS) Achievements::s_event_playing = nullptr;
  // The top entry is the current page, so the one below it is the way back. A single entry has
  // none.
  return m_gui_pages_stack.size() < 2 ? GMP_NONE : m_gui_pages_stack.end()[-2];
}

eGuiMenuPageType GuiMainMenu::ResolveNext() {
  const eGuiMenuPageType active = GuiMenuPage::s_active_page_type;
  if (active == GMP_EXIT_GAME) {
    OnGameExit();
    return GMP_NONE;
  }
  const Ref<GuiMenuPage> page = GetActiveMenuPage();
  if (!page) return GMP_NONE;
  page->GetObject().Send("OnNextButtonClick");
  // The handler may have switched pages itself. Going on to next_page_type as well would then move
  // the player twice.
  return GuiMenuPage::s_active_page_type == active ? page->next_page_type : GMP_NONE;
}

void GuiMainMenu::SwitchTo(GuiMenuPage& page) {
  // Must come before ActivatePage, because PushOnStack takes the active page to be the one being
  // left.
  PushOnStack(page.page_type);
  if (m_next_button_label) ShowNextTextFor(page);
  // A pop-up hides nothing and opens over the pages already showing.
  for (GuiMenuPage* other : m_menu_pages) {
    // The main menu stays, as the background of everything else.
    if (!page.pop_up && other != &page && IsShown(other) && other->page_type != GMP_MAIN_MENU) other->DeactivatePage();
  }
  page.ActivatePage();
  // Reads the active page, so it has to follow the activation.
  UpdateNextButtonState();
  // The page type is tested first, so the flag is consumed only on the main menu and stays set
  // while other pages are open.
  if (page.page_type == GMP_MAIN_MENU && std::exchange(GuiSelectLanguage::s_language_changed, false)) {
    UpdateGuiWithMessage();
  }
  UpdateGui();
}

void GuiMainMenu::PushOnStack(eGuiMenuPageType type) {
  if (const auto left = GetActiveMenuPage(); left && left->remove_from_stack)
    std::erase(m_gui_pages_stack, left->page_type);
  // Returning to a page drops it and everything above it, so a type occurs at most once. Main
  // menu, settings, language followed by settings leaves main menu, settings. For a new type the
  // search gives end() and nothing is erased.
  m_gui_pages_stack.erase(std::ranges::find(m_gui_pages_stack, type), m_gui_pages_stack.end());
  m_gui_pages_stack.push_back(type);
}

void GuiMainMenu::ShowNextTextFor(const GuiMenuPage& page) {
  if (page.page_type == GMP_SHOP_DAILY_REWARD) return SetNextButtonText("Claim");
  if (page.next_page_type == GMP_SPECIAL_BUY_ITEM) return SetNextButtonText("BUY");
  if (page.next_page_type == GMP_SPECIAL_LOAD_MISSION) return SetNextButtonText("PLAY");
  // The event details page keeps the current text, unless its next page matched BUY or PLAY above.
  if (page.page_type != GMP_EVENT_DETAILS) SetNextButtonText("NEXT");
}

Ref<GuiMenuPage> GuiMainMenu::FindMenuPage(eGuiMenuPageType type) {
  if (!s_instance) return nullptr;
  for (const Ref<GuiMenuPage>& page : s_instance->m_menu_pages) {
    if (page && page->page_type == type) return page;
  }
  return nullptr;
}

Ref<GuiMenuPage> GuiMainMenu::GetActiveMenuPage() { return FindMenuPage(GuiMenuPage::s_active_page_type); }

bool GuiMainMenu::IsMenuPageInStack(eGuiMenuPageType type) const {
  return std::ranges::count(m_gui_pages_stack, type) > 0;
}

void GuiMainMenu::UpdateNextButtonState() {
  const Ref<GuiMenuPage> page = GetActiveMenuPage();
  if (!m_next_button_root || !page) return;
  ActivateNextButton(page->next_page_type != GMP_NONE);
  // The daily reward offers no way back.
  SetShown(m_back_button_root, page->page_type != GMP_SHOP_DAILY_REWARD);
}

void GuiMainMenu::SetNextButtonText(const std::string& key) {
  // Without a localizer the key itself is shown as the text.
  if (!m_next_button_localize) return SetText(m_next_button_label, key);
  m_next_button_localize->key = key;
  m_next_button_localize->OnLocalize();
}

void GuiMainMenu::ActivateNextButton(bool active) { SetShown(m_next_button_root, active); }

void GuiMainMenu::EnableNextButton(bool enabled) {
  if (!m_next_button_root) return;
  // Sets the map's button too, but only if the shared NEXT button exists. EnableNextButtonOnMap
  // has no such condition.
  EnableNextButtonOnMap(enabled);
  SetButtonEnabled(m_next_button_root, enabled);
}

void GuiMainMenu::EnableNextButtonOnMap(bool enabled) { SetButtonEnabled(m_next_button_on_map, enabled); }

bool GuiMainMenu::IsNextButtonOnMapEnabled() const {
  const auto button = m_next_button_on_map ? m_next_button_on_map->Get<UIPushButton>() : nullptr;
  return button && button->IsEnabled();
}

void GuiMainMenu::UpdateGuiStatic() {
  if (s_instance) s_instance->UpdateGui();
}

void GuiMainMenu::UpdateGuiPlayerInfoStatic() {
  if (s_instance) s_instance->UpdateGuiPlayerInfo();
}

void GuiMainMenu::UpdateGui() {
  UpdateGuiPlayerInfo();
  // SetIAPShopButtonActive adds the condition that shopping has been unlocked.
  SetIAPShopButtonActive(GuiMenuPage::s_active_page_type == GMP_MAIN_MENU && !GlobalEx::s_android_tv);
}

void GuiMainMenu::UpdateGuiPlayerInfo() {
  for (GuiPlayerInfo* info : m_gui_player_info_list) {
    if (info) info->UpdateGui();
  }
}

void GuiMainMenu::SetIAPShopButtonActive(bool active) {
  SetAllActive(iap_shop_buttons, active && Missions::IsIAPUnlocked());
}

void GuiMainMenu::OnFrame() {
  if (m_loading_prepared_mission) return;
  InputMy::UpdateState();
  InputMy::UpdateMenuKeysState();
  if (InputMy::s_keys_or_gamepad) UIInputCamera::BlinkSelectedButton();
  if (std::ranges::count(kPagesWithArrowKeys, GuiMenuPage::s_active_page_type) == 0) return;

  // Zero means no press. The axes are handled apart, so one frame can send both a horizontal and a
  // vertical key.
  if (const int across = InputMy::GetAnyHorizontalAxisButton()) {
    UIKeyNavEntry::NavigationKeyDown(across < 0 ? UIKeyNavEntry::kLeftArrow : UIKeyNavEntry::kRightArrow);
  }
  if (const int up = InputMy::GetAnyVerticalAxisButton()) {
    UIKeyNavEntry::NavigationKeyDown(up < 0 ? UIKeyNavEntry::kDownArrow : UIKeyNavEntry::kUpArrow);
  }
}

}  // namespace vantora
