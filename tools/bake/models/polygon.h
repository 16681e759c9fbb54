#pragma once

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <limits>
#include <vector>

#include "engine/math/vector.h"

// Geometry in a plane.

namespace vantora::bake {

using Outline = std::vector<Vec2>;

/// Positive when `b` is anticlockwise from `a`.
inline float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
/// Anticlockwise, in degrees.
Vec2 Turned(Vec2 v, float degrees);
/// Positive when it runs anticlockwise.
float SignedArea(const Outline& outline);
bool Encloses(const Outline& outline, Vec2 point);
float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to);
/// Anticlockwise about the origin, with flat sides above and below.
Outline Circle(int sides);
/// Triples of indices, in the outline's own direction. It may be concave, but must not cross itself.
std::vector<std::array<int, 3>> Triangulate(const Outline& outline);

/// Calls `visit(x, y, weights)` for each pixel of a grid whose centre the triangle covers, with its corners' weights.
/// Rows from `first_row` to `last_row` are visited, if the grid has them.
template <class Visit>
void Rasterize(Vec2 a, Vec2 b, Vec2 c, int width, int height, Visit visit, int first_row = 0,
               int last_row = std::numeric_limits<int>::max()) {
  const float area = Cross2(b - a, c - a);
  if (area == 0) return;
  const Vec2 low = glm::min(a, glm::min(b, c)) - 0.5f, high = glm::max(a, glm::max(b, c)) - 0.5f;
  const int left = std::max(0, CeilToInt(low.x)), right = std::min(width - 1, FloorToInt(high.x));
  for (int y = std::max({0, first_row, CeilToInt(low.y)}), last = std::min({height - 1, last_row, FloorToInt(high.y)});
       y <= last; ++y) {
    for (int x = left; x <= right; ++x) {
      const Vec2 point(x + 0.5f, y + 0.5f);
      const Vec3 weights =
          Vec3(Cross2(b - point, c - point), Cross2(c - point, a - point), Cross2(a - point, b - point)) / area;
      if (weights.x >= 0 && weights.y >= 0 && weights.z >= 0) visit(x, y, weights);
    }
  }
}

}  // namespace vantora::bake
