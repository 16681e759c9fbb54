#pragma once

#include "engine/ui/ui_control.h"

namespace vantora {

VANTORA_ENUM(UIKeyModifier, None, Shift, Control, Alt);
/// `ClickSelected` acts only while its object is the key selection.
VANTORA_ENUM(UIBindingAction, PressAndClick, Select, ClickSelected, Press);

/// Clicks its object on a menu key, provided that nothing covers the object. That is what makes dialogs modal.
class UIGamepadBinding : public UIControl {
 public:
  static void Describe(Type<UIGamepadBinding>& type);

  // Values of `keyCode`. They stand for the six class-level values below, not for keys.
  static constexpr int kAccept = 95;
  static constexpr int kBack = 96;
  static constexpr int kButtonY = 94;
  static constexpr int kButtonX = 92;
  static constexpr int kLeft = 35;
  static constexpr int kRight = 36;
  static constexpr int kUp = 38;
  static constexpr int kDown = 39;

  // The game writes these each frame; the binding that fires on one resets it.
  static inline bool s_A_key_down = false;
  static inline bool s_B_key_down = false;
  static inline bool s_Y_key_down = false;
  static inline bool s_X_key_down = false;
  static inline int s_horizontal_axis_button = 0;
  static inline int s_vertical_axis_button = 0;

  int keyCode = 0;
  UIKeyModifier modifier = UIKeyModifier::None;
  UIBindingAction action = UIBindingAction::PressAndClick;
  Ref<Object> controller_icon;  ///< Shown from when this becomes the key selection.

  /// Resets all six values.
  static void ClearKeys();
  /// Whether the accept key clicks `object` through a binding of its own, at least while it is selected.
  static bool ClicksOnAccept(const Object& object);

  void OnFrame() override;

 private:
  bool IsModifierHeld() const;
  bool IsUncovered() const;
  /// Whether its key is down; if so, no other binding will see it.
  bool TakeKey() const;
  void SelectOnRelease();
};

}  // namespace vantora
