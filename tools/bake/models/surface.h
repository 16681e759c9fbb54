#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace vantora::bake {

struct Corner {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Color color;  ///< Alpha below 1 is self-lit paint.
};

/// Its corners run clockwise seen from the front.
struct Triangle {
  /// Out of its front, and as long as twice its area.
  Vec3 Facing() const {
    return Cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
  }
  Vec3 Center() const { return (corners[0].position + corners[1].position + corners[2].position) / 3.f; }
  void SetColor(Color color);
  Triangle Reversed() const;

  std::array<Corner, 3> corners;
  bool decal = false;  ///< A marking that floats just above another triangle.
  int coats = 0;       ///< How many markings lie on it.
};

/// Loose triangles; corners are shared only when a file is written.
using Surface = std::vector<Triangle>;

/// Negative inside a region, and taken to be linear across a triangle.
using Boundary = std::function<float(const Corner&)>;

struct Model {
  Surface Merged() const;
  void Add(const Model& other, const Mat4& matrix = Mat4(1));

  std::map<std::string, Surface> nodes;
};

/// A flat triangle; nothing if it has no area.
void AddTriangle(Surface& surface, Vec3 a, Vec3 b, Vec3 c, Color color = kWhite);
/// A matrix that mirrors keeps the fronts outside.
void Append(Surface& surface, const Surface& source, const Mat4& matrix = Mat4(1));
Bounds BoundsOf(const Surface& surface);
/// Rounds off every edge that bends by less than `degrees`.
void SmoothNormals(Surface& surface, float degrees);
/// Halves triangles until no edge is longer than `length`.
void Subdivide(Surface& surface, float length);
/// Adds what lies within all of the boundaries to `inside`, and the rest to `outside`, if that is given.
void Cut(const Triangle& triangle, const std::vector<Boundary>& region, Surface& inside, Surface* outside);
/// The same for all points within about a thousandth of a unit.
std::array<int, 3> GridKey(Vec3 point);

/// Leaves alpha alone.
inline Color Shaded(Color color, float brightness) { return (color * brightness).WithAlpha(color.a); }

}  // namespace vantora::bake
