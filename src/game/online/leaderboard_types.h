#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// `Local` ranks the scores of the last 24 hours.
VANTORA_ENUM(LeaderboardTypes, Friends, Local, Global);

}  // namespace vantora
