#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// How the plane is steered. The numbers are stored in the device settings.
VANTORA_ENUM(eControllsType, CTRL_TOUCH, CTRL_TILT, CTRL_RELATIVE, CTRL_JOYPAD, CTRL_KEYBOARD_OR_JOYSTICK, CTRL_MOUSE);

}  // namespace vantora
