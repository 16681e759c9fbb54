#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// The kinds of ammunition. The names are saved.
VANTORA_ENUM(eAmmoType, SW_NONE_ammo, SW_SUPER_CANNON_ammo, SW_TAIL_GUNNER_ammo);

}  // namespace vantora
