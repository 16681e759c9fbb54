#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// What of a beam is projected onto the flight plane, as the camera sees it: nothing, the hit test, or the drawn line
/// as well.
VANTORA_ENUM(DamageProjectionType, DPT_NONE, DPT_DAMAGE, DPT_GRAPHICS);

}  // namespace vantora
