/*
 * Switches two lists of objects on and off by the stage's orientation, at each enabling and
 * whenever the screen is resized.
 */
#include "engine/ui/ui_orientation_switch.h"

#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_stage.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UIOrientationSwitch);

void UIOrientationSwitch::Describe(Type<UIOrientationSwitch>& type) {
  type.Field("landscape", &UIOrientationSwitch::landscape).Field("portrait", &UIOrientationSwitch::portrait);
}

void UIOrientationSwitch::OnCreate() {
  UIInputCamera::s_screen_resized.Listen(this, [this] { Apply(); });
}

void UIOrientationSwitch::Apply() {
  // An object in both lists ends up as the portrait list says, because that one is applied last.
  SetAllActive(landscape, !UIStage::IsPortrait());
  SetAllActive(portrait, UIStage::IsPortrait());
}

}  // namespace vantora
