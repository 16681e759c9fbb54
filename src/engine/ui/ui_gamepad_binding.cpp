/*
 * Turns six class-level key values into clicks and presses on objects. Each frame a binding checks
 * its modifier, the text focus and, for `ClickSelected`, the selection, then whether its object is
 * uncovered, and only then takes its key by resetting the value. The first to take a key is thus
 * the only one to act on it.
 */
#include "engine/ui/ui_gamepad_binding.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/input/input.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_text_input.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UIGamepadBinding);
VANTORA_CLASS_STATE(UIGamepadBinding,
                    ClassState::StartingValues(UIGamepadBinding::s_A_key_down, UIGamepadBinding::s_B_key_down,
                                               UIGamepadBinding::s_Y_key_down, UIGamepadBinding::s_X_key_down,
                                               UIGamepadBinding::s_horizontal_axis_button,
                                               UIGamepadBinding::s_vertical_axis_button));

void UIGamepadBinding::Describe(Type<UIGamepadBinding>& type) {
  type.Field("keyCode", &UIGamepadBinding::keyCode)
      .Field("modifier", &UIGamepadBinding::modifier)
      .Field("action", &UIGamepadBinding::action)
      .Field("controller_icon", &UIGamepadBinding::controller_icon);
}

void UIGamepadBinding::ClearKeys() {
  s_A_key_down = s_B_key_down = s_Y_key_down = s_X_key_down = false;
  s_horizontal_axis_button = s_vertical_axis_button = 0;
}

bool UIGamepadBinding::ClicksOnAccept(const Object& object) {
  return std::ranges::any_of(object.GetAll<UIGamepadBinding>(), [](const UIGamepadBinding* binding) {
    const bool clicks =
        binding->action == UIBindingAction::ClickSelected || binding->action == UIBindingAction::PressAndClick;
    return binding->keyCode == kAccept && clicks;
  });
}

void UIGamepadBinding::OnFrame() {
  const bool any_key = s_A_key_down || s_B_key_down || s_Y_key_down || s_X_key_down || s_horizontal_axis_button != 0 ||
                       s_vertical_axis_button != 0;
  if (keyCode == 0 || !any_key || !IsModifierHeld()) return;
  if (action == UIBindingAction::Select) return SelectOnRelease();
  // Comes after `Select`, which makes its own test of the focus.
  if (UITextInput::AnyHasFocus()) return;
  if (action == UIBindingAction::ClickSelected && UIInputCamera::selectedObjectQyr() != &GetObject()) return;

  UIInputCamera::s_scheme = UIControlScheme::kMouse;
  // The order matters: a covered binding must leave the key alone, so that one on top, as in a
  // dialog, can still take it.
  if (!IsUncovered() || !TakeKey()) return;
  if (action == UIBindingAction::Press) {
    UIInputCamera::Notify(&GetObject(), "OnPress", true);
  } else {
    UIInputCamera::Notify(&GetObject(), "OnClick");
  }
}

bool UIGamepadBinding::TakeKey() const {
  // A match gives the old value, 1 or -1, which counts as true, and resets the axis. With the axis
  // at -1, a binding for `kRight` gets false and leaves the value for one on `kLeft`.
  const auto take_axis = [](int& axis, int wanted) { return axis == wanted && std::exchange(axis, 0); };
  switch (keyCode) {
    case kAccept: return std::exchange(s_A_key_down, false);
    case kBack: return std::exchange(s_B_key_down, false);
    case kButtonY: return std::exchange(s_Y_key_down, false);
    case kButtonX: return std::exchange(s_X_key_down, false);
    case kLeft: return take_axis(s_horizontal_axis_button, -1);
    case kRight: return take_axis(s_horizontal_axis_button, 1);
    case kUp: return take_axis(s_vertical_axis_button, 1);
    case kDown: return take_axis(s_vertical_axis_button, -1);
    default: return false;
  }
}

bool UIGamepadBinding::IsModifierHeld() const {
  switch (modifier) {
    case UIKeyModifier::Shift: return Input::Held(Key::LeftShift) || Input::Held(Key::RightShift);
    case UIKeyModifier::Control: return Input::Held(Key::LeftControl) || Input::Held(Key::RightControl);
    case UIKeyModifier::Alt: return Input::Held(Key::LeftAlt) || Input::Held(Key::RightAlt);
    // Without a modifier the binding acts whether or not such keys are held.
    default: return true;
  }
}

bool UIGamepadBinding::IsUncovered() const {
  if (!UIInputCamera::ForLayer(UIInputCamera::kLayer)) return false;
  const auto point = UIInputCamera::ScreenPositionOf(GetObject());
  // The hit must be the object itself, so even a child of its own in front counts as cover. An
  // object without a screen position counts as covered too.
  return point && UIInputCamera::Raycast(*point) == &GetObject();
}

void UIGamepadBinding::SelectOnRelease() {
  // Here `keyCode` is read as a real key, unlike in `TakeKey`.
  if (!Input::Released(static_cast<Key>(keyCode))) return;
  const auto input = Get<UITextInput>();
  // The mark is asked for first, whether or not a text input has focus. An object without a text
  // input skips both tests.
  if (input && (input->TakeIgnoreMark() || UITextInput::AnyHasFocus())) return;
  UIInputCamera::Select(&GetObject());
}

}  // namespace vantora
