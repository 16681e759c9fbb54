#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// The shared sets of the `ExplosionSetList`. With EXPLOSION_SET_NONE an object uses its own explosions.
VANTORA_ENUM(eExplosionSetType, EXPLOSION_SET_NONE, EXPLOSION_SET_PLANE, EXPLOSION_SET_TANK, EXPLOSION_SET_FACTORY,
             EXPLOSION_SET_FREEZER, EXPLOSION_SET_COUNT);

}  // namespace vantora
