#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// Keys, mouse buttons and pad buttons. A key that types a character has that character's lower-case code.
/// Button n of any pad is `PadA` + n: A 0, B 1, X 2, Y 3, shoulders 4 and 5, Back 6, Guide 7, sticks 8 and 9,
/// Start 10.
VANTORA_ENUM(Key, None = 0, Backspace = 8, Tab = 9, Return = 13, Pause = 19, Escape = 27, Space = 32, Digit0 = 48,
             Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, A = 97, B, C, D, E, F, G, H, I, J,
             K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Delete = 127, KeypadEnter = 271, Up = 273, Down, Right,
             Left, Insert, Home, End, PageUp, PageDown, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
             RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt, Menu = 319, MouseLeft = 323,
             MouseRight, MouseMiddle, PadA = 330, PadB, PadX, PadY, PadLeftShoulder, PadRightShoulder, PadBack,
             PadGuide, PadLeftStick, PadRightStick, PadStart);

/// Every code is below this.
inline constexpr int kKeyCodeCount = 512;

}  // namespace vantora
