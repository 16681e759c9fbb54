#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// Where an enemy aims: as its weapon likes, at the player, along its cannon, or against the camera's heading.
VANTORA_ENUM(ShootDirectionType, WEAPON_DEFINED, SHOOT_TO_PLAYER, CANNON, SHOOT_TO_CAMERA);

}  // namespace vantora
