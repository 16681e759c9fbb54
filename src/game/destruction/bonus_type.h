#pragma once

#include "engine/base/enum.h"

namespace vantora {

/// The kinds of pickups. BONUS_WEAPON upgrades firepower and BONUS_POINTS is the small star; BONUS_BOSS_5 and
/// BONUS_BOSS_10 ask for a burst and are never shown themselves.
VANTORA_ENUM(eBonusType, BONUS_NONE, BONUS_RANDOM, BONUS_HEALTH, BONUS_LIFE, BONUS_COIN, BONUS_WEAPON, BONUS_BOMB,
             BONUS_COIN_10, BONUS_COIN_50, BONUS_COIN_100, BONUS_COIN_200, BONUS_POINTS, BONUS_SW_ROCKETS,
             BONUS_SW_SHIELD, BONUS_SW_TIMEWARP, BONUS_SW_LIGHTING, BONUS_GROUND_COIN_10, BONUS_GROUND_COIN_50,
             BONUS_GROUND_COIN_100, BONUS_GROUND_COIN_200, BONUS_BOSS_5, BONUS_BOSS_10, BONUS_GEM, BONUS_COIN_5_HALF,
             BONUS_COIN_25_HALF, BONUS_COIN_50_HALF, BONUS_COIN_100_HALF, BONUS_ARMOR, BONUS_SIDE_PLANES, BONUS_COUNT);

/// What a coin pays, and 0 for what is no amount of coins. A coin on the ground is worth what the same one in the air
/// is.
constexpr int CoinValue(eBonusType bonus) {
  using enum eBonusType;
  switch (bonus) {
    case BONUS_COIN_10:
    case BONUS_GROUND_COIN_10: return 10;
    case BONUS_COIN_50:
    case BONUS_GROUND_COIN_50: return 50;
    case BONUS_COIN_100:
    case BONUS_GROUND_COIN_100: return 100;
    case BONUS_COIN_200:
    case BONUS_GROUND_COIN_200: return 200;
    default: return 0;
  }
}

}  // namespace vantora
