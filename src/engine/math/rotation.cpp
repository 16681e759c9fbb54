/*
 * Converts rotations between quaternions, Euler degrees and matrices, and builds, blends and
 * measures them. The builders rely on Normalized giving exactly zero for a vector too short to
 * have a direction, and answer that with a fallback. FromToRotation goes through AngleAxis, and
 * RotateTowards through Angle and Slerp.
 */
#include "engine/math/rotation.h"

namespace vantora {
namespace {

/// Radians as 0..360 degrees. Rounding noise just below zero reads as 0, not as nearly 360.
float ReadableDegrees(double radians) {
  const auto degrees = static_cast<float>(radians * 180 / glm::pi<double>());
  // A real negative angle wraps, so -90 becomes 270, while -0.00005 counts as noise and becomes 0.
  return degrees < -0.0001f ? degrees + 360 : std::max(0.f, degrees);
}

}  // namespace

Quat FromEuler(Vec3 degrees) {
  const Vec3 radians = degrees * kDegToRad;
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const double level = std::hypot(m[2].x, m[2].z);
  // Column 2 is where +z ends up. The level part is never negative, so the pitch stays within 90
  // degrees of the horizon: straight up is -90, which reads as 270.
  const float pitch = ReadableDegrees(std::atan2(-m[2].y, level));
  // Looking straight up or down, yaw and roll turn about the same axis: it all goes to the yaw.
  if (level < 1e-4) return {pitch, ReadableDegrees(std::atan2(-m[0].z, m[0].x)), 0};
  return {pitch, ReadableDegrees(std::atan2(m[2].x, m[2].z)), ReadableDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == kZero ? kNoRotation : glm::angleAxis(degrees * kDegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == kZero) return kNoRotation;
  const Vec3 x = Normalized(Cross(Normalized(up), z));
  if (x == kZero) return FromToRotation(kForward, z);
  return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 axis = Normalized(Cross(Normalized(from), Normalized(to)));
  // Opposite directions have no usable cross product, so a perpendicular axis carries the half
  // turn.
  return AngleAxis(Angle(from, to), axis == kZero ? AnyPerpendicular(from) : axis);
}

Quat Lerp(Quat from, Quat to, float t) {
  t = Clamp01(t);
  // A quaternion and its negative are the same rotation; negating one when the dot product is
  // negative avoids the long way round.
  return glm::normalize(from * (1 - t) + (glm::dot(from, to) < 0 ? -to : to) * t);
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat current, Quat target, float max_degrees) {
  const float angle = Angle(current, target);
  // With a limit of 0 or more, equal rotations return here before the division by a zero angle.
  return angle <= max_degrees ? target : Slerp(current, target, max_degrees / angle);
}

float Angle(Quat a, Quat b) {
  const Quat turn = Inverse(a) * b;
  // Dropping the sign of w treats a quaternion and its negative alike and keeps the result in
  // 0..180.
  return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace vantora
