#pragma once

#include <array>

#include "engine/math/geometry.h"

namespace vantora {

/// The space that a camera or projector sees.
class Frustum {
 public:
  explicit Frustum(const Mat4& world_to_clip);

  /// May also be true for a box just outside a corner.
  bool Intersects(const Bounds& bounds) const {
    for (const Vec4& plane : m_planes) {
      const Vec3 normal(plane);
      if (Dot(normal, bounds.center) + plane.w < -Dot(glm::abs(normal), bounds.extents)) return false;
    }
    return true;
  }

 private:
  std::array<Vec4, 6> m_planes;  ///< Facing inwards, not normalised.
};

// Projections from a view that looks down -z into GL clip space.
Mat4 PerspectiveMatrix(float vertical_degrees, float aspect, float near_clip, float far_clip);
Mat4 OrthographicMatrix(float left, float right, float bottom, float top, float near_clip, float far_clip);
Mat4 OrthographicMatrix(float half_height, float aspect, float near_clip, float far_clip);
/// From the world into the view of something at this pose.
Mat4 ViewMatrix(Vec3 position, Quat rotation);
/// From clip space, -1..1, to texture space, 0..1.
Mat4 ClipToTextureMatrix();

}  // namespace vantora
