#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// How a plane flies by itself: as a fighter, as a rammer, as an airship, or at the tail gunner.
VANTORA_ENUM(eDogFightType, DFT_NONE, DFT_AIRPLANE, DFT_KAMIKADZE, DFT_HINDENBURG, DFT_TAILGUNNER);

/// The last seconds of a dog fight, in which the plane makes for the side of the screen.
inline constexpr float kDogFightLeavingTime = 5;

}  // namespace vantora
