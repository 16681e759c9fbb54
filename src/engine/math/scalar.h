#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Arithmetic on single numbers. Angles are in degrees and every interpolation clamps unless its name says otherwise.

namespace vantora {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Safe when `low` exceeds `high`: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
  return value < low ? low : value > high ? high : value;
}
/// Not-a-number gives 0, so that a blend over no time at all poisons nothing.
constexpr float Clamp01(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }
constexpr float Square(float value) { return value * value; }
/// 1 for zero too.
constexpr float Sign(float value) { return value < 0 ? -1.f : 1.f; }

constexpr float LerpUnclamped(float from, float to, float t) { return from + (to - from) * t; }
constexpr float Lerp(float from, float to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
/// Where `value` lies between the two, as 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
/// Eases 0..1 in and out.
constexpr float SmoothStep(float t) { return Square(Clamp01(t)) * (3 - 2 * Clamp01(t)); }
constexpr float SmoothStep(float from, float to, float t) { return LerpUnclamped(from, to, SmoothStep(t)); }

float MoveTowards(float current, float target, float max_step);
/// Wraps into 0..length, negative values too; 0 when the length is.
float Repeat(float value, float length);
/// Runs from 0 to `length` and back.
float PingPong(float value, float length);
bool Approximately(float a, float b);

/// The signed shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);

/// Critically damped approach; the caller keeps `velocity` between calls. A time step of 0 changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed, float time_step);
float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float max_speed,
                      float time_step);

/// Truncates towards zero and saturates; not-a-number gives 0. The only way that a real becomes an integer.
template <class Integer = int>
constexpr Integer ToInt(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (value != value) return 0;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<Integer>(value);
}
/// Halves go to the even neighbour.
inline float Round(float value) { return std::nearbyint(value); }
inline int RoundToInt(double value) { return ToInt(std::nearbyint(value)); }
inline int FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int CeilToInt(double value) { return ToInt(std::ceil(value)); }

}  // namespace vantora
