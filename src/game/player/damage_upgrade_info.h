#pragma once

#include "engine/math/scalar.h"

namespace vantora {

/// Where a level lies between 0 and the highest, as 0..1.
constexpr float LevelFraction(int level, int max_level) {
  if (max_level == 0) return level > 0 ? 1.f : 0.f;
  return Clamp01(static_cast<float>(level) / static_cast<float>(max_level));
}

/// What a weapon group tells its wingmen about their strength, by message.
struct DamageUpgradeInfo {
  float damage_ratio = 0;  ///< The damage a second before the level has scaled it.
  float damage = 0;        ///< A second, for all of them together.
  int upgrade = 0;
  int max_upgrade = 0;
};

}  // namespace vantora
