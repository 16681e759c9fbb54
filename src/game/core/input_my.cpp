/*
 * Turns raw keys, buttons and axes into one-frame directions, menu flags and long presses, all
 * kept in class-level state. `UpdateState` moves the current directions into the previous ones,
 * polls again and now and then looks for controllers. The direction queries compare those two
 * arrays, so a second `UpdateState` in one frame would make a new press look like an old one.
 * `UpdateMenuKeysState` comes after it, since `UpdateState` clears the flags that it fills. The
 * long-press timers stand apart and advance only through their own queries.
 */
#include "game/core/input_my.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/ui/ui_gamepad_binding.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_hud.h"
#include "game/online/global_ex.h"

namespace vantora {

VANTORA_COMPONENT(InputMy);
VANTORA_CLASS_STATE(InputMy,
                    ClassState::StartingValues(InputMy::s_controller_type, InputMy::s_joystick_name,
                                               InputMy::s_keys_or_gamepad, InputMy::s_controller_confirmed,
                                               InputMy::s_axis_button_h, InputMy::s_axis_button_v,
                                               InputMy::s_axis_button_h_prev_state, InputMy::s_axis_button_v_prev_state,
                                               InputMy::s_locked, InputMy::s_prev_controller_type,
                                               InputMy::s_last_controller_check_time, InputMy::s_bomb_key_down_time,
                                               InputMy::s_left_mouse_down_time));

namespace {

using enum GamePadKeyType;

constexpr float kDirectionThreshold = 0.5f;
constexpr float kLongPressTime = 0.5f;
constexpr float kControllerScanPeriod = 1;

// The place of the "Axis5" and "Axis6" pair in the two tables below; it has to follow them if they
// are reordered.
constexpr int kDPadSet = 2;
// Both tables are indexed by set and need `s_axis_cnt` entries in the same order.
constexpr std::string_view s_axis_name_h[] = {"Horizontal", "HorizontalJoystick", "Axis5"};
constexpr std::string_view s_axis_name_v[] = {"Vertical", "VerticalJoystick", "Axis6"};
/// The named buttons that stand for the pad's four face buttons.
constexpr std::string_view s_special_weapon_input_name[] = {"TailGunner", "swReserved", "Bomb", "SuperWeapon"};
/// By `GamePadKeyType`. The direction pad is a pair of axes, so it has no keys.
constexpr Key s_gamepad_keycode[] = {Key::PadY,
                                     Key::PadX,
                                     Key::PadA,
                                     Key::PadB,
                                     Key::None,
                                     Key::None,
                                     Key::None,
                                     Key::None,
                                     Key::PadLeftShoulder,
                                     Key::PadRightShoulder,
                                     Key::None,
                                     Key::None,
                                     Key::PadStart,
                                     Key::None};

/// These both accept and drop a bomb.
constexpr Key kActionKeys[] = {Key::LeftAlt,      Key::RightAlt, Key::LeftControl,
                               Key::RightControl, Key::Space,    Key::Return};
constexpr GamePadKeyType kBombButtons[] = {A_CROSS, TRIGGER_L1, TRIGGER_R1, TRIGGER_L2, TRIGGER_R2};

// The key's number indexes both tables, so their order is tied to the enum's. Only the first four
// have a named button: A_CROSS is 2 and tries "Bomb", then PadA, while TRIGGER_L1 is 8 and goes
// straight to PadLeftShoulder. The caller passes either the two "pressed" tests or the two "held"
// ones.
bool TestPadKey(GamePadKeyType key, bool (*test_button)(std::string_view), bool (*test_key)(Key)) {
  const int index = Ordinal(key);
  if (index < std::ssize(s_special_weapon_input_name) && test_button(s_special_weapon_input_name[index])) return true;
  return s_gamepad_keycode[index] != Key::None && test_key(s_gamepad_keycode[index]);
}

// Both comparisons are strict: 0.5 still counts as centred, 0.51 gives 1 and -0.51 gives -1.
int DirectionOf(float value) { return value > kDirectionThreshold ? 1 : value < -kDirectionThreshold ? -1 : 0; }

// A direction is new when its set is off centre and differs from the last poll, so holding gives 0
// and flipping from 1 straight to -1 gives -1. If two sets change at once, the lower index wins.
int NewDirection(std::span<const int> now, std::span<const int> before) {
  for (std::size_t set = 0; set < now.size(); ++set) {
    if (now[set] != 0 && now[set] != before[set]) return now[set];
  }
  return 0;
}

float StrongestAxis(InputMy::AxisType axis) {
  float strongest = 0;
  for (int set = 0; set < InputMy::s_axis_cnt; ++set) {
    const float value = InputMy::GetAxisRaw(set, axis);
    // Compares sizes but keeps the sign: 0.6 and -0.8 give -0.8. On a tie the earlier set stays.
    if (std::abs(value) > std::abs(strongest)) strongest = value;
  }
  return strongest;
}

/// True once for each press that is held long enough.
bool TrackLongPress(float& down_time, bool pressed, bool held) {
  // The press only starts the clock. Pressed at 10.0, a key still held gives false at 10.4, true
  // at the first call after 10.5, and false from then on.
  if (pressed) {
    down_time = Clock::RealTime();
    return false;
  }
  const bool is_long = held && down_time != 0 && Clock::RealTime() - down_time > kLongPressTime;
  // Clearing the time on success is what keeps the report to one per press. It also tells
  // `GetSelectWeaponKey` and `GetSelectWeaponMouse` that the long press has been reached.
  if (is_long || !held) down_time = 0;
  return is_long;
}

bool IsMouseFree() {
  return !PlatformUtils::s_has_spen && PlatformUtils::GetTouchFingerId() == PlatformUtils::kNoFinger;
}

}  // namespace

void InputMy::Describe(Type<InputMy>& type) {
  type.Static("s_controller_type", &s_controller_type)
      .Static("s_keys_or_gamepad", &s_keys_or_gamepad)
      .Static("s_controller_confirmed", &s_controller_confirmed);
}

void InputMy::OnCreate() { GetObject().KeepAcrossScenes(); }

void InputMy::UpdateState() {
  // Lets one direction be taken again in this frame; see `TakeDirection`.
  s_locked = false;
  UIGamepadBinding::ClearKeys();

  // The copies have to be made before the polling below overwrites the arrays, or no direction
  // would ever differ from the previous one.
  s_axis_button_h_prev_state = s_axis_button_h;
  s_axis_button_v_prev_state = s_axis_button_v;
  bool first_key_use = false;
  for (int set = 0; set < s_axis_cnt; ++set) {
    s_axis_button_v[set] = DirectionOf(GetAxisRaw(set, AxisType::AT_VERTICAL));
    s_axis_button_h[set] = DirectionOf(GetAxisRaw(set, AxisType::AT_HORIZONTAL));
    if (s_axis_button_v[set] != 0 || s_axis_button_h[set] != 0) {
      // `exchange` returns the old value, so this is true only when the flag goes from false to
      // true. That first use brings on a scan at once instead of waiting out the period.
      first_key_use |= !std::exchange(s_keys_or_gamepad, true);
    }
  }

  if (first_key_use || Clock::RealTime() - s_last_controller_check_time > kControllerScanPeriod) {
    s_last_controller_check_time = Clock::RealTime();
    DetectJoysticks();
  }
  // Compares with the type seen at the last call, so a change made outside `DetectJoysticks`
  // reaches the display as well, and an unchanged type costs no update.
  if (std::exchange(s_prev_controller_type, s_controller_type) != s_controller_type) GuiHud::UpdateControllerButtons();
}

void InputMy::UpdateMenuKeysState() {
  UIGamepadBinding::s_A_key_down = GetAcceptKey();
  UIGamepadBinding::s_B_key_down = GetCancelKey();
  UIGamepadBinding::s_Y_key_down = GetGamePadKeyDown(Y_TRIANGLE);
  UIGamepadBinding::s_X_key_down = GetGamePadKeyDown(X_SQUARE);
  // Takes the plain directions and not `GetUpKey` and its kin, which would use up the frame's
  // single direction. Both axes can therefore be non-zero together.
  UIGamepadBinding::s_horizontal_axis_button = GetAnyHorizontalAxisButton();
  UIGamepadBinding::s_vertical_axis_button = GetAnyVerticalAxisButton();
}

void InputMy::ClearState() {
  Input::ResetAxes();
  UIGamepadBinding::ClearKeys();
  s_locked = false;
  s_axis_button_h = s_axis_button_v = s_axis_button_h_prev_state = s_axis_button_v_prev_state = {};
  // Puts the next periodic scan a full period off; a first use of the axes can still bring it
  // forward.
  s_last_controller_check_time = Clock::RealTime();
  s_bomb_key_down_time = s_left_mouse_down_time = 0;
}

void InputMy::DetectJoysticks() {
  for (const std::string& name : Input::JoystickNames()) {
    s_joystick_name = name.empty() ? " " : ToLower(name);
    // Some fingerprint readers call themselves joysticks.
    if (Contains(s_joystick_name, "uinput-fpc")) continue;
    // The first name that is not skipped ends the scan. A type already set is kept even if the
    // joystick's name has changed.
    if (s_controller_type != ControllerType::CT_NONE) return;
    s_keys_or_gamepad = true;
    // The name is in lower case by now, so these words match however the device writes them. A
    // name with none of them counts as CT_XBOX360.
    const bool has_symbols = Contains(s_joystick_name, "playstation") || Contains(s_joystick_name, "dualshock") ||
                             Contains(s_joystick_name, "sony");
    s_controller_type = has_symbols ? ControllerType::CT_PS3 : ControllerType::CT_XBOX360;
    return;
  }
  // Reached only when no name was accepted. A television's type does not come from this list, so
  // an empty list must not reset it.
  if (s_controller_type != ControllerType::CT_NONE && s_controller_type != ControllerType::CT_ANDROID_TV) {
    s_controller_type = ControllerType::CT_NONE;
    s_joystick_name = "<None>";
  }
}

bool InputMy::GetGamePadKeyDown(GamePadKeyType key) { return TestPadKey(key, Input::ButtonPressed, Input::Pressed); }

bool InputMy::GetGamePadKey(GamePadKeyType key) { return TestPadKey(key, Input::ButtonHeld, Input::Held); }

bool InputMy::GetAcceptKey() {
  return std::ranges::any_of(kActionKeys, Input::Pressed) || Input::Pressed(Key::KeypadEnter) ||
         GetGamePadKeyDown(A_CROSS);
}

bool InputMy::GetCancelKey() { return Input::Pressed(Key::Escape) || GetGamePadKeyDown(B_CIRCLE); }

bool InputMy::GetPauseControllerButton() { return GetGamePadKeyDown(PAUSE_1) || GetGamePadKeyDown(PAUSE_2); }

bool InputMy::GetBombKeyDown() {
  return std::ranges::any_of(kActionKeys, Input::Pressed) || std::ranges::any_of(kBombButtons, GetGamePadKeyDown);
}

// Has to cover the same keys and buttons as `GetBombKeyDown`: the long press starts with that test
// and is kept alive by this one.
bool InputMy::GetBombKey() {
  return std::ranges::any_of(kActionKeys, Input::Held) || std::ranges::any_of(kBombButtons, GetGamePadKey);
}

// Only these two slots have a pad button here; the others give false.
bool InputMy::GetSpecialWeaponKey(eWeaponSlotInput slot) {
  if (slot == eWeaponSlotInput::WSI_TIMEWARP) return GetGamePadKeyDown(B_CIRCLE);
  return slot == eWeaponSlotInput::WSI_ROCKET && GetGamePadKeyDown(Y_TRIANGLE);
}

bool InputMy::GetSelectWeaponKeyDown() { return TrackLongPress(s_bomb_key_down_time, GetBombKeyDown(), GetBombKey()); }

// Ask after `GetSelectWeaponKeyDown` in the same frame. Until that has noted a fresh press, the
// time is still 0 and the press would pass for a long one.
bool InputMy::GetSelectWeaponKey() { return GetBombKey() && s_bomb_key_down_time == 0; }

bool InputMy::GetSelectWeaponMouseDown() {
  if (IsMouseFree()) {
    return TrackLongPress(s_left_mouse_down_time, Input::Pressed(Key::MouseLeft), Input::Held(Key::MouseLeft));
  }
  // No long press is reported while the mouse is not free, but letting go still drops a pending
  // one, so its time does not outlive the press.
  if (Input::Released(Key::MouseLeft)) s_left_mouse_down_time = 0;
  return false;
}

bool InputMy::GetSelectWeaponMouse() {
  return IsMouseFree() && Input::Held(Key::MouseLeft) && s_left_mouse_down_time == 0;
}

// The test of `pressed` comes first, so a direction that is not pressed leaves the lock alone. On
// a diagonal, asking for up and then right gives true and then false.
bool InputMy::TakeDirection(bool pressed) { return pressed && !std::exchange(s_locked, true); }

int InputMy::GetAnyVerticalAxisButton() { return NewDirection(s_axis_button_v, s_axis_button_v_prev_state); }

int InputMy::GetAnyHorizontalAxisButton() { return NewDirection(s_axis_button_h, s_axis_button_h_prev_state); }

float InputMy::GetVerticalAxisRaw() { return StrongestAxis(AxisType::AT_VERTICAL); }

float InputMy::GetHorizontalAxisRaw() { return StrongestAxis(AxisType::AT_HORIZONTAL); }

float InputMy::GetAxisRaw(int set, AxisType axis) {
  // Keeps a bad index out of the name tables; such a set reads as centred.
  if (set < 0 || set >= s_axis_cnt) return 0;
  if (axis == AxisType::AT_HORIZONTAL) return Input::Axis(s_axis_name_h[set]);
  // The direction pad counts downwards.
  return Input::Axis(s_axis_name_v[set]) * (set == kDPadSet ? -1 : 1);
}

std::string InputMy::GetControllsName(eControllsType controls) {
  if (controls != eControllsType::CTRL_KEYBOARD_OR_JOYSTICK) return NameOf(controls);
  // Tested before the television flag, so a television without a controller type also gives
  // "Keyboard".
  if (s_controller_type == ControllerType::CT_NONE) return "Keyboard";
  return GlobalEx::s_android_tv ? "Android_TV" : NameOf(s_controller_type);
}

}  // namespace vantora
