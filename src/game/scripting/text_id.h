#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// A tutorial or checkpoint hint. Its name is the key of the localised text.
VANTORA_ENUM(TextID, TEXT_NONE, TEXT_CHECKPOINT, SID_TUTORIAL_DROP_BOMB, TEXT_TUTORIAL_DESTROY_BRIDGES,
             TEXT_TAP_TO_START, SID_TUTORIAL_FINGER_MOVE, SID_TUTORIAL_SUPER_CANON, SID_TUTORIAL_TAIL_GUNNER,
             TEXT_TUTORIAL_GAME_OVER, TEXT_COUNT);

}  // namespace vantora
