#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/vector.h"

// Rotations and matrices. Both start as the identity; `rotation * vector` turns a vector.

namespace vantora {

using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat kNoRotation{1, 0, 0, 0};

/// Degrees, applied about z, then x, then y. Positive pitch looks down.
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float pitch, float yaw, float roll) { return FromEuler(Vec3(pitch, yaw, roll)); }
/// Each angle in 0..360, with the pitch that is nearest level.
Vec3 ToEuler(Quat rotation);

Quat AngleAxis(float degrees, Vec3 axis);
/// Turns +z onto `forward`. Survives a zero `forward` (no rotation) and one that is parallel to `up`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
Quat FromToRotation(Vec3 from, Vec3 to);
inline Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }

/// Both take the short way round.
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat current, Quat target, float max_degrees);
float Angle(Quat a, Quat b);

/// Scales, then rotates, then moves.
Mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale = kOne);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) { return Vec3(matrix * Vec4(point, 1)); }
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) { return Vec3(matrix * Vec4(vector, 0)); }

}  // namespace vantora
