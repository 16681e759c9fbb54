/*
 * Holds a colour as four floats, with arithmetic that treats opacity like the other channels. No
 * operator clamps, so a sum may pass 1 and a difference may fall below 0.
 */
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/vector.h"

namespace vantora {

/// Red, green, blue and opacity, each nominally 0..1. Starts opaque white.
struct Color {
  static constexpr Color Grey(float level, float alpha = 1) { return {level, level, level, alpha}; }
  /// From "#rrggbb" or "#rrggbbaa"; the "#" is optional.
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;

  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Tints channel by channel: white changes nothing, and an opacity of 0.5 halves the other's.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
// `t` is held to 0..1, so 1.5 gives `to`. From 1 to 0 at 0.25, a channel is 1 - 0.25 = 0.75.
constexpr Color Lerp(Color from, Color to, float t) { return from + (to - from) * Clamp01(t); }

}  // namespace vantora
