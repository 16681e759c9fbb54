#pragma once

#include <array>

#include "engine/world/component.h"
#include "game/core/game_enums.h"

namespace vantora {

VANTORA_ENUM(GamePadKeyType, Y_TRIANGLE, X_SQUARE, A_CROSS, B_CIRCLE, DPAD_LEFT, DPAD_RIGHT, DPAD_UP, DPAD_DOWN,
             TRIGGER_L1, TRIGGER_R1, TRIGGER_L2, TRIGGER_R2, PAUSE_1, PAUSE_2);
VANTORA_ENUM(eWeaponSlotInput, WSI_TIMEWARP, WSI_ROCKET, WSI_WEAPON_1_2, WSI_SHIELD, WSI_NONE = 666);

/// Keys, gamepads and remotes as the game sees them. Whoever drives the frame calls `UpdateState` before asking.
/// A test is true in the frame of the press unless it says "held".
class InputMy : public Component {
 public:
  enum class AxisType { AT_HORIZONTAL, AT_VERTICAL };

  /// The sets of axes that are polled: keys, stick and direction pad.
  static constexpr int s_axis_cnt = 3;

  static void Describe(Type<InputMy>& type);

  static inline ControllerType s_controller_type = ControllerType::CT_NONE;
  static inline std::string s_joystick_name;
  static inline bool s_keys_or_gamepad = false;       ///< Set for good at the first sign of either.
  static inline bool s_controller_confirmed = false;  ///< A television's remote is taken as given from boot on.

  static void UpdateState();
  /// Hands this frame's keys to the menus' key bindings.
  static void UpdateMenuKeysState();
  /// Swallows what is pressed now.
  static void ClearState();
  static void DetectJoysticks();

  static bool GetGamePadKeyDown(GamePadKeyType key);
  /// Held.
  static bool GetGamePadKey(GamePadKeyType key);
  static bool GetAcceptKey();
  static bool GetCancelKey();
  static bool GetPauseControllerButton();
  static bool GetBombKeyDown();
  /// Held.
  static bool GetBombKey();
  static bool GetSpecialWeaponKey(eWeaponSlotInput slot);

  /// True once, when the bomb key has been held for half a second. Ask every frame.
  static bool GetSelectWeaponKeyDown();
  /// Held on after that.
  static bool GetSelectWeaponKey();
  // The same two for the left mouse button.
  static bool GetSelectWeaponMouseDown();
  static bool GetSelectWeaponMouse();

  // At most one of these four is true in a frame, and only once.
  static bool GetUpKey() { return TakeDirection(GetAnyVerticalAxisButton() > 0); }
  static bool GetDownKey() { return TakeDirection(GetAnyVerticalAxisButton() < 0); }
  static bool GetLeftKey() { return TakeDirection(GetAnyHorizontalAxisButton() < 0); }
  static bool GetRightKey() { return TakeDirection(GetAnyHorizontalAxisButton() > 0); }
  // The direction newly pressed in this frame: -1, 0 or 1.
  static int GetAnyVerticalAxisButton();
  static int GetAnyHorizontalAxisButton();
  // The strongest value of all the sets.
  static float GetVerticalAxisRaw();
  static float GetHorizontalAxisRaw();
  static float GetAxisRaw(int set, AxisType axis);

  static constexpr bool CanHaveMouse() { return true; }
  static std::string GetControllsName(eControllsType controls);

  void OnCreate() override;

 private:
  using Directions = std::array<int, s_axis_cnt>;

  static bool TakeDirection(bool pressed);

  static inline Directions s_axis_button_h{};
  static inline Directions s_axis_button_v{};
  static inline Directions s_axis_button_h_prev_state{};
  static inline Directions s_axis_button_v_prev_state{};
  static inline bool s_locked = false;
  static inline ControllerType s_prev_controller_type = ControllerType::CT_NONE;
  // In real time. A press's time is 0 while none is pending.
  static inline float s_last_controller_check_time = 0;
  static inline float s_bomb_key_down_time = 0;
  static inline float s_left_mouse_down_time = 0;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora
