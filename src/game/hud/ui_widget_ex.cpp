/*
 * Registers a widget type whose width limits can be set as fields.
 */
#include "game/hud/ui_widget_ex.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UIWidgetEx);

void UIWidgetEx::Describe(Type<UIWidgetEx>& type) {
  type.Base<UIWidget>().Field("max_width", &UIWidgetEx::max_width).Field("min_width", &UIWidgetEx::min_width);
}

}  // namespace vantora
