#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// A step of the tutorial mission.
VANTORA_ENUM(TutorialActionType, TA_NONE, TA_FINGER_MOVE, TA_DROP_BOMB, TA_SUPER_CANON, TA_TAIL_GUNNER, TA_AMMO_FULL,
             TA_GAME_OVER, TA_ACTIVATE_OBJECT, TA_INIT_TUTORIAL);

}  // namespace vantora
