#pragma once

#include "engine/math/geometry.h"

// What every kind of reflecting water needs.

namespace vantora {

class Camera;

/// Mirrors the world in the plane.
Mat4 ReflectionMatrix(const Plane& plane);
/// The plane through `point` that faces along `normal`, as (normal, offset) in a camera's space.
Vec4 CameraSpacePlane(const Mat4& world_to_camera, Vec3 point, Vec3 normal);
/// Bends the near plane onto `clip_plane`, so that nothing behind that is drawn. `sign_of_zero` breaks the tie for a
/// plane that is level in the view.
Mat4 ObliqueProjection(Mat4 projection, Vec4 clip_plane, float sign_of_zero = 0);

/// Gives `mirror` the matrices that show the view of `viewer` mirrored in the plane through `point`, and only what is
/// in front of that plane. It must draw with inverted culling.
void MirrorView(Camera& mirror, const Camera& viewer, Vec3 point, Vec3 normal);

}  // namespace vantora
