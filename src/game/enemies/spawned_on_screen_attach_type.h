#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// Whether a plane that is spawned in plain view slides in from above.
VANTORA_ENUM(eSpawnedOnScreenAttachType, SOSAT_NONE, SOSAT_AIRPLANE);

}  // namespace vantora
