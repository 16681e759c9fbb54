/*
 * Registers the component, with its targets as a field and `OnClick` as a message.
 */
#include "engine/ui/ui_activator.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UIActivator);

void UIActivator::Describe(Type<UIActivator>& type) {
  type.Field("targets", &UIActivator::targets).Message("OnClick", &UIActivator::OnClick);
}

}  // namespace vantora
