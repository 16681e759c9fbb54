#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// How hard a broken model is hit: a wound, a kill that leaves a wreck moving, or the blast that ends it.
VANTORA_ENUM(FallingDamageType, FDT_DAMAGE, FDT_DESTROY, FDT_GROUND_EXPLOSION);

}  // namespace vantora
