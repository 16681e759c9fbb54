#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// What a price is counted in. Only coins, gems, event points and gold stars are balances; CT_RMB is real money.
VANTORA_ENUM(CurrencyType, CT_NONE, CT_COINS, CT_GEMS, CT_XP, CT_SCORE_MP, CT_ENERGY, CT_ENERGY_MAX, CT_EVENT_POINTS,
             CT_RMB, CT_GOLD_STAR, CT_VIDEO_AD, CT_COUNT);

}  // namespace vantora
