/*
 * Builds, transforms, smooths and cuts loose triangles. Cut passes a triangle through Split once
 * for each boundary, and AddFan turns the resulting polygons back into triangles. Between blends
 * whole corners for both cutting and subdividing, so normals, texture coordinates and paint carry
 * on across new edges. Triangles share no corners, so SmoothNormals finds those that meet at a
 * point by their GridKey.
 */
#include "bake/models/surface.h"

#include <algorithm>
#include <glm/matrix.hpp>

namespace vantora::bake {
namespace {

// Compared with the length of a cross product, which is twice the triangle's area.
constexpr float kLeastArea = 1e-6f;

using Polygon = std::vector<Corner>;

Corner Between(const Corner& a, const Corner& b, float t) {
  return {Lerp(a.position, b.position, t), Normalized(Lerp(a.normal, b.normal, t)), Lerp(a.uv, b.uv, t),
          Lerp(a.color, b.color, t)};
}

// Fans out from the first corner, so the polygon must be convex, as a triangle stays however often
// it is split. Fewer than three corners add nothing. Each piece takes its decal flag and coats
// from `pattern`.
void AddFan(Surface& surface, const Polygon& polygon, Triangle pattern) {
  for (std::size_t i = 2; i < polygon.size(); ++i) {
    pattern.corners = {polygon[0], polygon[i - 1], polygon[i]};
    if (Length(pattern.Facing()) > kLeastArea) surface.push_back(pattern);
  }
}

/// Leaves the inner side in `polygon` and returns the outer.
Polygon Split(Polygon& polygon, const Boundary& boundary) {
  Polygon inner, outer;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Corner &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
    const float here = boundary(from), there = boundary(to);
    (here <= 0 ? inner : outer).push_back(from);
    if ((here <= 0) == (there <= 0)) continue;
    // Just one of the two values is above zero here, so the divisor cannot be zero. With here = -1
    // and there = 3, the crossing lies -1 / -4 = 0.25 of the way along.
    inner.push_back(Between(from, to, here / (here - there)));
    outer.push_back(inner.back());
  }
  polygon = std::move(inner);
  return outer;
}

}  // namespace

void Triangle::SetColor(Color color) {
  for (Corner& corner : corners) corner.color = color;
}

Triangle Triangle::Reversed() const {
  Triangle back = *this;
  std::swap(back.corners[1], back.corners[2]);
  for (Corner& corner : back.corners) corner.normal = -corner.normal;
  return back;
}

Surface Model::Merged() const {
  Surface all;
  for (const auto& [name, surface] : nodes) all.insert(all.end(), surface.begin(), surface.end());
  return all;
}

void Model::Add(const Model& other, const Mat4& matrix) {
  for (const auto& [name, surface] : other.nodes) Append(nodes[name], surface, matrix);
}

void AddTriangle(Surface& surface, Vec3 a, Vec3 b, Vec3 c, Color color) {
  const Vec3 facing = Cross(b - a, c - a);
  if (Length(facing) <= kLeastArea) return;
  const Vec3 normal = glm::normalize(facing);
  surface.push_back({{{{a, normal, {}, color}, {b, normal, {}, color}, {c, normal, {}, color}}}});
}

// `source` must not be `surface` itself, since push_back can move the triangles that the loop is
// reading.
void Append(Surface& surface, const Surface& source, const Mat4& matrix) {
  // The inverse transpose keeps normals at right angles to their surface under uneven scaling.
  const glm::mat3 for_normals = glm::transpose(glm::inverse(glm::mat3(matrix)));
  const bool mirrors = glm::determinant(glm::mat3(matrix)) < 0;
  for (Triangle triangle : source) {
    for (Corner& corner : triangle.corners) {
      corner.position = TransformPoint(matrix, corner.position);
      corner.normal = Normalized(for_normals * corner.normal);
    }
    if (mirrors) std::swap(triangle.corners[1], triangle.corners[2]);
    surface.push_back(triangle);
  }
}

Bounds BoundsOf(const Surface& surface) {
  if (surface.empty()) return {};
  Vec3 low(kInfinity), high(-kInfinity);
  for (const Triangle& triangle : surface) {
    for (const Corner& corner : triangle.corners)
      low = glm::min(low, corner.position), high = glm::max(high, corner.position);
  }
  return Bounds::FromCorners(low, high);
}

void SmoothNormals(Surface& surface, float degrees) {
  struct Face {
    Vec3 normal;
    float angle;
  };
  std::map<std::array<int, 3>, std::vector<Face>> faces_at;
  for (const Triangle& triangle : surface) {
    for (int i = 0; i < 3; ++i) {
      const Vec3 at = triangle.corners[i].position;
      const float angle =
          Angle(triangle.corners[(i + 1) % 3].position - at, triangle.corners[(i + 2) % 3].position - at);
      // Weighting by angle lets a flat side count about the same however it is divided: two
      // corners of 45 degrees weigh about as much as one of 90.
      faces_at[GridKey(at)].push_back({glm::normalize(triangle.Facing()), angle + 0.01f});
    }
  }
  // At 0 degrees the limit would be 1, and rounding could then shut out even a triangle's own face
  // and leave the sum empty.
  const float least = std::cos(std::max(degrees, 1.f) * kDegToRad);
  for (Triangle& triangle : surface) {
    const Vec3 own = glm::normalize(triangle.Facing());
    for (Corner& corner : triangle.corners) {
      Vec3 sum;
      for (const Face& face : faces_at[GridKey(corner.position)]) {
        if (Dot(face.normal, own) >= least) sum += face.normal * face.angle;
      }
      corner.normal = Normalized(sum);
    }
  }
}

void Subdivide(Surface& surface, float length) {
  for (std::size_t i = 0; i < surface.size();) {
    auto& corners = surface[i].corners;
    const auto edge = [&](int from) { return Distance(corners[from].position, corners[(from + 1) % 3].position); };
    const int longest = std::ranges::max({0, 1, 2}, {}, edge);
    if (edge(longest) <= length) {
      ++i;
      continue;
    }
    Triangle other = surface[i];
    const int next = (longest + 1) % 3;
    other.corners[longest] = corners[next] = Between(corners[longest], corners[next], 0.5f);
    // This can move the triangles and leave `corners` dangling, so both halves are complete by
    // now. `i` stays put, so the half left in place is measured again.
    surface.push_back(other);
  }
}

void Cut(const Triangle& triangle, const std::vector<Boundary>& region, Surface& inside, Surface* outside) {
  Polygon polygon(triangle.corners.begin(), triangle.corners.end());
  Surface offcuts;
  for (const Boundary& boundary : region) AddFan(offcuts, Split(polygon, boundary), triangle);
  const std::size_t before = inside.size();
  AddFan(inside, polygon, triangle);
  if (!outside) return;
  // Nothing landed inside, so the triangle goes out whole instead of in needless pieces.
  if (inside.size() == before) offcuts = {triangle};
  outside->insert(outside->end(), offcuts.begin(), offcuts.end());
}

// Rounding to a grid can still part close points: 0.0004 gives 0 but 0.0006 gives 1.
std::array<int, 3> GridKey(Vec3 point) {
  return {RoundToInt(point.x * 997), RoundToInt(point.y * 997), RoundToInt(point.z * 997)};
}

}  // namespace vantora::bake
