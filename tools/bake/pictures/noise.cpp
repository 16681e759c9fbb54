/*
 * Gradient noise: Noise picks a slope for each corner of the unit cell around a point by Hash and
 * blends the four, and FractalNoise sums layers of it.
 */
#include "bake/pictures/noise.h"

#include <array>

namespace vantora::bake {

float Noise(Vec2 point, std::uint32_t seed, int period) {
  static constexpr std::array<Vec2, 8> kSlopes = {{{.92f, .38f},
                                                   {.38f, .92f},
                                                   {-.38f, .92f},
                                                   {-.92f, .38f},
                                                   {-.92f, -.38f},
                                                   {-.38f, -.92f},
                                                   {.38f, -.92f},
                                                   {.92f, -.38f}}};
  const Vec2 cell = glm::floor(point);
  const Vec2 inside = point - cell;
  const int column = ToInt(cell.x), row = ToInt(cell.y);
  // The second remainder brings negative indices into range: with a period of 4, -1 becomes 3.
  const auto wrap = [period](int index) { return period ? (index % period + period) % period : index; };
  const auto corner = [&](int dx, int dy) {
    // Hash stays below 1, so the index is at most 7.
    const Vec2 slope = kSlopes[static_cast<int>(Hash(wrap(column + dx), wrap(row + dy), seed) * kSlopes.size())];
    return slope.x * (inside.x - dx) + slope.y * (inside.y - dy);
  };
  const float across = SmoothStep(inside.x);
  return 0.5f + 0.85f * LerpUnclamped(LerpUnclamped(corner(0, 0), corner(1, 0), across),
                                      LerpUnclamped(corner(0, 1), corner(1, 1), across), SmoothStep(inside.y));
}

float FractalNoise(Vec2 point, std::uint32_t seed, int octaves, int period) {
  float sum = 0;
  float strength = octaves > 1 ? 0.85f : 1;
  // The period doubles along with the point, so every layer still repeats over the caller's
  // period. The shift keeps the layers' cell corners, where Noise is 0.5, from coinciding at the
  // origin.
  for (int octave = 0; octave < octaves; ++octave, point = point * 2.f + 0.37f, period *= 2, strength /= 2) {
    sum += (Noise(point, seed + octave, period) - 0.5f) * strength;
  }
  return 0.5f + sum;
}

}  // namespace vantora::bake
