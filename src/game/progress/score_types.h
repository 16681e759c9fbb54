#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// The kinds of best score: `Events` is a daily event's and `Static` a mission's. The names go to the server.
VANTORA_ENUM(ScoreTypes, Survival, Campaign, Events, Level, Static);

}  // namespace vantora
