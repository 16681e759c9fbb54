#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/scalar.h"

// Vectors of a left-handed world: x right, y up, z forward. They start at zero.

namespace vantora {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

inline float Dot(Vec2 a, Vec2 b) { return glm::dot(a, b); }
inline float Dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline float LengthSq(Vec2 v) { return Dot(v, v); }
inline float LengthSq(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return glm::length(v); }
inline float Length(Vec3 v) { return glm::length(v); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline float DistanceSq(Vec3 a, Vec3 b) { return LengthSq(a - b); }

inline Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
inline Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
inline Vec3 WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }

/// A length up to 1e-5 gives zero.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 ClampLength(Vec2 v, float max_length);
Vec3 ClampLength(Vec3 v, float max_length);

inline Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }
inline Vec4 Lerp(Vec4 from, Vec4 to, float t) { return from + (to - from) * Clamp01(t); }
/// Turns the direction evenly and blends the length; survives zero and opposite vectors.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
Vec2 MoveTowards(Vec2 current, Vec2 target, float max_step);
Vec3 MoveTowards(Vec3 current, Vec3 target, float max_step);
/// Turns by at most `max_degrees` and changes the length by at most `max_length_step`.
Vec3 RotateTowards(Vec3 current, Vec3 target, float max_degrees, float max_length_step);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smooth_time, float max_speed, float time_step);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float max_speed, float time_step);

/// Degrees, 0..180; 0 when either is zero.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);
/// The part of `v` along `direction`.
Vec3 Project(Vec3 v, Vec3 direction);
/// Some unit vector at a right angle to `v`.
Vec3 AnyPerpendicular(Vec3 v);

}  // namespace vantora
