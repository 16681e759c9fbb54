#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// Names a mission. Both the names and the numbers are saved, so neither may change.
VANTORA_ENUM(MissionId, NONE = 0, BERLIN_1 = 1, BERLIN_2 = 2, BERLIN_3 = 3, BERLIN_4 = 4, BERLIN_3_UNDERGROUND = 5,
             BERLIN_4_UNDERGROUND = 6, NORMANDY_1 = 11, NORMANDY_2 = 12, NORMANDY_3 = 13, ALPS_1 = 21, ALPS_2 = 22,
             ALPS_3 = 23, JAPAN_1 = 31, JAPAN_2 = 32, GAME_COMPLETED = 51, SURVIVAL_JAPAN_1 = 101,
             SURVIVAL_BERLIN_4 = 102, CREDITS = 501, Vx0_GREEN_1 = 1001, Vx0_GREEN_2 = 1002, Vx0_SIBERIA_1 = 1003,
             Vx0_SIBERIA_2 = 1004, Vx0_EGYPT_1 = 1005, Vx0_EGYPT_2 = 1006, Vx0_SEA_1 = 1007, Vx0_SEA_2 = 1008,
             Vx0_NORMANDY_1 = 1009, Vx0_NORMANDY_2 = 1010, LOADING_TEST_1 = 50001, LOADING_TEST_2 = 50002);

}  // namespace vantora
