#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// The weapon lists of a plane model. ACTIVE: the two button weapons; PASIVE: missiles.
VANTORA_ENUM(eWeaponSlotType, WST_ACTIVE, WST_PASIVE, WST_MAIN, WST_OTHER, WST_BOMB, WST_SIDE_PLANES, WST_UNUSED_1,
             WST_LIFE, WST_UNUSED_2, WST_FIREPOWER, WST_COUNT);

}  // namespace vantora
