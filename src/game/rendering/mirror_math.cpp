/*
 * Builds the matrices for drawing a mirrored view that is cut off at the mirror plane. MirrorView
 * combines the other functions: it reflects the world, applies the viewer's matrix, and bends the
 * projection onto the plane as seen in that mirrored space.
 */
#include "game/rendering/mirror_math.h"

#include "engine/render/camera.h"

namespace vantora {

Mat4 ReflectionMatrix(const Plane& plane) {
  const Vec4 equation(plane.normal, plane.offset);
  Mat4 matrix;
  // With an upward normal and an offset of -3, y becomes 6 - y, so height 5 lands on 1.
  for (int column = 0; column < 4; ++column) matrix[column] -= Vec4(plane.normal * (2 * equation[column]), 0);
  return matrix;
}

Vec4 CameraSpacePlane(const Mat4& world_to_camera, Vec3 point, Vec3 normal) {
  const Plane plane(TransformVector(world_to_camera, normal), TransformPoint(world_to_camera, point));
  return {plane.normal, plane.offset};
}

Mat4 ObliqueProjection(Mat4 projection, Vec4 clip_plane, float sign_of_zero) {
  const auto sign = [=](float value) { return value == 0 ? sign_of_zero : Sign(value); };
  const Vec4 far_corner = glm::inverse(projection) * Vec4(sign(clip_plane.x), sign(clip_plane.y), 1, 1);
  const Vec4 scaled = clip_plane * (2 / glm::dot(clip_plane, far_corner));
  // A point on the clip plane now gets z = -w, the near limit, and the scale puts the far corner
  // at z = w.
  for (int column = 0; column < 4; ++column) projection[column].z = scaled[column] - projection[column].w;
  return projection;
}

void MirrorView(Camera& mirror, const Camera& viewer, Vec3 point, Vec3 normal) {
  const Mat4 view = viewer.WorldToCamera() * ReflectionMatrix(Plane(normal, point));
  mirror.SetWorldToCamera(view);
  mirror.SetProjection(ObliqueProjection(viewer.Projection(), CameraSpacePlane(view, point, normal)));
}

}  // namespace vantora
