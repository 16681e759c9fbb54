#pragma once

#include "engine/world/component.h"
#include "game/menus/gui_menu_page_type.h"

namespace vantora {

/// The root of a page of the menu. Its own object gets "OnMenuPageActivated", "OnMenuPageDeactivated" and
/// "OnNextButtonClick".
class GuiMenuPage : public Component {
 public:
  static void Describe(Type<GuiMenuPage>& type);

  static inline eGuiMenuPageType s_active_page_type = eGuiMenuPageType::GMP_NONE;

  eGuiMenuPageType page_type = eGuiMenuPageType::GMP_NONE;
  eGuiMenuPageType next_page_type = eGuiMenuPageType::GMP_NONE;  ///< Where NEXT leads; none hides that button.
  bool pop_up = false;                                           ///< The pages under it stay visible.
  bool remove_from_stack = false;                                ///< BACK never returns to it.
  bool activate_parent = false;
  Ref<Object> activate_other;  ///< Switched with the page, as is the list.
  std::vector<Ref<Object>> activate_others_list;
  std::vector<Ref<Object>> deactivate_others_list;  ///< Off while the page is on.

  void ActivatePage();
  void DeactivatePage();

 private:
  void SwitchObjects(bool active);
};

/// Marks a page that only shows a message.
class GuiMessagePage : public Component {};

}  // namespace vantora
