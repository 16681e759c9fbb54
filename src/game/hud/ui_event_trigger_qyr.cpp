/*
 * Lets the end of a fade select or deactivate another object. The public messages differ only in
 * the alpha they wait for and the action they pass on; Trigger tests the widget and runs the
 * action.
 */
#include "game/hud/ui_event_trigger_qyr.h"

#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/hud/hud_helpers.h"

namespace vantora {

VANTORA_COMPONENT(UIEventTriggerQyr);

void UIEventTriggerQyr::Describe(Type<UIEventTriggerQyr>& type) {
  type.Message("OnAlphaZeroSelectQyr", &UIEventTriggerQyr::OnAlphaZeroSelectQyr)
      .Message("OnAlphaZeroSelectGroupQyr", &UIEventTriggerQyr::OnAlphaZeroSelectGroupQyr)
      .Message("OnAlphaOneSelectQyr", &UIEventTriggerQyr::OnAlphaOneSelectQyr)
      .Message("OnAlphaZeroDeactivate", &UIEventTriggerQyr::OnAlphaZeroDeactivate);
}

void UIEventTriggerQyr::OnAlphaZeroSelectQyr(Object* target) { Trigger(target, false, SelectByKeys); }

void UIEventTriggerQyr::OnAlphaOneSelectQyr(Object* target) { Trigger(target, true, SelectByKeys); }

void UIEventTriggerQyr::OnAlphaZeroDeactivate(Object* target) {
  Trigger(target, false, [](Object* object) { object->SetActive(false); });
}

void UIEventTriggerQyr::Trigger(Object* target, bool when_opaque, void (*action)(Object*)) {
  const Ref<UIWidget> widget = Get<UIWidget>();
  // Opaque allows for rounding, so 0.995 counts, but invisible must be exactly 0, so 0.005 does
  // nothing.
  if (s_inside || !target || !widget || !(when_opaque ? widget->Alpha() > 0.99f : widget->Alpha() == 0)) return;
  // The flag is shared by all triggers: if the action sets off another one in turn, that one is
  // ignored, which keeps them from calling each other endlessly.
  s_inside = true;
  action(target);
  s_inside = false;
}

}  // namespace vantora
