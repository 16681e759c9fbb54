#pragma once

#include "engine/world/component.h"
#include "game/menus/gui_menu_page_type.h"

namespace vantora {

/// Makes the button on its object open a page.
class GuiMenuButton : public Component {
 public:
  static void Describe(Type<GuiMenuButton>& type);

  eGuiMenuPageType activate_page_type = eGuiMenuPageType::GMP_NONE;
  std::string callFunctionAfterEnable;  ///< A message for the page once it is open.

  void OnClick();
};

}  // namespace vantora
