#pragma once

#include <vector>

#include "engine/math/color.h"

namespace vantora {

/// A number that changes over time, through Hermite keys. It holds its end values outside them, and is 0 without any.
/// Content writes a key as [time, value] (straight lines) or [time, value, slope in, slope out].
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
    float in_slope = 0;
    float out_slope = 0;
  };

  /// Straight lines through (time, value) points that are in order of time.
  static Curve Through(const std::vector<Vec2>& points);

  float Evaluate(float time) const;

  std::vector<Key> keys;
};

/// A colour that changes over time; white without keys. Content writes a key as [time, colour].
struct Gradient {
  struct Key {
    float time = 0;
    Color color;
  };

  Color Evaluate(float time) const;

  std::vector<Key> keys;
};

}  // namespace vantora
