/*
 * Builds view and projection matrices, and cuts their product into the six planes that box tests
 * use. `ViewMatrix` yields a view that looks down -z, which both projections expect.
 */
#include "engine/render/frustum.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>

namespace vantora {

Frustum::Frustum(const Mat4& world_to_clip) {
  // A point is inside when -w <= x, y, z <= w, so the last row plus or minus another gives a plane
  // that is positive inside.
  const Mat4 rows = glm::transpose(world_to_clip);
  // Top and bottom come first: a level is a long strip, and most of it fails on them.
  m_planes = {rows[3] - rows[1], rows[3] + rows[1], rows[3] - rows[0],
              rows[3] + rows[0], rows[3] - rows[2], rows[3] + rows[2]};
}

Mat4 PerspectiveMatrix(float vertical_degrees, float aspect, float near_clip, float far_clip) {
  return glm::perspectiveRH_NO(vertical_degrees * kDegToRad, aspect, near_clip, far_clip);
}

Mat4 OrthographicMatrix(float left, float right, float bottom, float top, float near_clip, float far_clip) {
  return glm::orthoRH_NO(left, right, bottom, top, near_clip, far_clip);
}

Mat4 OrthographicMatrix(float half_height, float aspect, float near_clip, float far_clip) {
  const float half_width = half_height * aspect;
  return OrthographicMatrix(-half_width, half_width, -half_height, half_height, near_clip, far_clip);
}

Mat4 ViewMatrix(Vec3 position, Quat rotation) {
  const Quat back = Inverse(rotation);
  Mat4 view = PoseMatrix(back * -position, back);
  // Forward is +z in the world: at the identity pose, a point at z = 5 lands at z = -5.
  for (int column = 0; column < 4; ++column) view[column].z = -view[column].z;
  return view;
}

Mat4 ClipToTextureMatrix() { return PoseMatrix(Vec3(0.5f), kNoRotation, Vec3(0.5f)); }

}  // namespace vantora
