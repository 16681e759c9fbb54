/*
 * Reports a control that takes the pointer but has no widget to be hit.
 */
#include "engine/ui/ui_control.h"

#include "engine/ui/ui_widget.h"

namespace vantora {

void UIControl::CheckContent(std::vector<std::string>& problems) const {
  if (TakesPointer() && !Get<UIWidget>()) problems.push_back("needs a widget on its object as its hit box");
}

}  // namespace vantora
