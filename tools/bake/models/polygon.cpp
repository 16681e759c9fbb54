/*
 * Plane geometry for outlines that close from their last point back to their first. Triangulate
 * leans on the other helpers: SignedArea tells which way an outline runs, and Encloses tells
 * whether a corner may be cut off.
 */
#include "bake/models/polygon.h"

#include <numeric>

namespace vantora::bake {

Vec2 Turned(Vec2 v, float degrees) {
  const float sine = std::sin(degrees * kDegToRad), cosine = std::cos(degrees * kDegToRad);
  return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

float SignedArea(const Outline& outline) {
  float sum = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) sum += Cross2(outline[i], outline[(i + 1) % outline.size()]);
  return sum / 2;
}

bool Encloses(const Outline& outline, Vec2 point) {
  bool inside = false;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // An edge counts only if its ends lie on different sides of the point's height, which skips
    // level edges and so avoids dividing by zero.
    if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
      inside = !inside;
  }
  return inside;
}

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
  return Distance(point, Lerp(from, to, Dot(point - from, to - from) / LengthSq(to - from)));
}

Outline Circle(int sides) {
  Outline outline;
  // Half a step of turn puts a side at the bottom: four sides start at 45 degrees, near (0.71,
  // -0.71).
  for (int i = 0; i < sides; ++i) outline.push_back(Turned({0, -1}, (i + 0.5f) * 360 / sides));
  return outline;
}

std::vector<std::array<int, 3>> Triangulate(const Outline& outline) {
  const float direction = Sign(SignedArea(outline));
  std::vector<int> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  const auto corner = [&](std::size_t i) {
    return std::array{left[i], left[(i + 1) % left.size()], left[(i + 2) % left.size()]};
  };
  const auto is_ear = [&](std::array<int, 3> ear) {
    const Outline triangle = {outline[ear[0]], outline[ear[1]], outline[ear[2]]};
    return SignedArea(triangle) * direction > 0 && std::ranges::none_of(left, [&](int other) {
             return !std::ranges::count(ear, other) && Encloses(triangle, outline[other]);
           });
  };
  std::vector<std::array<int, 3>> triangles;
  while (left.size() >= 3) {
    std::size_t i = 0;
    while (i + 1 < left.size() && !is_ear(corner(i))) ++i;
    // If no ear was found, the last corner is cut off anyway, so the loop ends and n points still
    // give n - 2 triangles.
    triangles.push_back(corner(i));
    left.erase(left.begin() + (i + 1) % left.size());
  }
  return triangles;
}

}  // namespace vantora::bake
