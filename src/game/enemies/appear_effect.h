#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// How a spawned enemy comes into sight.
VANTORA_ENUM(eAppearEffect, AE_NONE, AE_ALPHA_FADE);

}  // namespace vantora
