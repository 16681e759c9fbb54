#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace vantora::bake {

/// An even 0..1 that depends only on its arguments.
inline float Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t bits = std::uint32_t(x) * 0x85ebca6bu ^ std::uint32_t(y) * 0xc2b2ae35u ^ seed * 0x27d4eb2fu;
  bits = (bits ^ bits >> 15) * 0x2c1b3c6du;
  bits = (bits ^ bits >> 12) * 0x297a2d39u;
  return (bits >> 8) / 16777216.f;
}

/// Smooth noise of about 0..1 with one feature to a unit. With a `period` it repeats after that many units.
float Noise(Vec2 point, std::uint32_t seed, int period = 0);
/// Several layers of it, each twice as fine and half as strong as the last.
float FractalNoise(Vec2 point, std::uint32_t seed, int octaves, int period = 0);

}  // namespace vantora::bake
