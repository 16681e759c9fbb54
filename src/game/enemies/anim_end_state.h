#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// What an enemy does at the end of its path: as its `DestroyAtEnd` says, stay there as a wreck, or go back to its
/// pool.
VANTORA_ENUM(eAnimEndState, AES_DEFAULT, AES_STAY, AES_HIDE);

}  // namespace vantora
