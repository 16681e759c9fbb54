/*
 * Steps, wraps and eases single numbers; the angle functions reduce to the plain ones through
 * DeltaAngle, which itself rests on Repeat.
 */
#include "engine/math/scalar.h"

#include <algorithm>

#include "engine/math/vector.h"

namespace vantora {

float MoveTowards(float current, float target, float max_step) {
  return std::abs(target - current) <= max_step ? target : current + Sign(target - current) * max_step;
}

float Repeat(float value, float length) {
  // For -30 in a length of 360 the floor is -1, which gives 330. The clamp catches rounding at the
  // ends.
  return length == 0 ? 0 : Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) { return length - std::abs(Repeat(value, length * 2) - length); }

bool Approximately(float a, float b) {
  return std::abs(a - b) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  // From 10 to 350 the wrapped turn is 340, which becomes -20.
  return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed, float time_step) {
  Vec3 moving(velocity, 0, 0);
  // The number travels as the x of a vector, so both versions share one formula.
  const Vec3 result = SmoothDamp(Vec3(current, 0, 0), Vec3(target, 0, 0), moving, smooth_time, max_speed, time_step);
  velocity = moving.x;
  return result.x;
}

float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float max_speed,
                      float time_step) {
  // Aims at the equivalent of the target nearest to current, so the result may leave 0..360.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smooth_time, max_speed, time_step);
}

}  // namespace vantora
