/*
 * Answers plane and box queries, treating a point as a box without size.
 */
#include "engine/math/geometry.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

namespace vantora {

bool Plane::Cast(const Ray& ray, float& distance) const {
  const float approach = Dot(normal, ray.direction);
  // From 2 above the plane, heading straight down, this is -2 / -1 = 2. Parallel rays get 0, which
  // counts as a miss.
  distance = std::abs(approach) < 1e-7f ? 0 : -SignedDistance(ray.origin) / approach;
  return distance > 0;
}

bool Bounds::Contains(Vec3 point) const { return Intersects({point, kZero}); }

bool Bounds::Intersects(const Bounds& other) const {
  // Boxes that only touch count as meeting.
  return glm::all(glm::lessThanEqual(glm::abs(center - other.center), extents + other.extents));
}

Vec3 Bounds::ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }

void Bounds::Enclose(Vec3 point) { Enclose({point, kZero}); }

void Bounds::Enclose(const Bounds& other) {
  *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  // Absolute values add up each axis's furthest reach: extents of 1 turned by 45 degrees reach
  // about 1.41.
  const Vec4 reach =
      glm::abs(matrix[0]) * extents.x + glm::abs(matrix[1]) * extents.y + glm::abs(matrix[2]) * extents.z;
  return {TransformPoint(matrix, center), Vec3(reach)};
}

}  // namespace vantora
