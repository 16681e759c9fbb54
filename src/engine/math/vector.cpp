/*
 * Normalizes, turns, steps and damps vectors. The 2D versions lift their input to z = 0 and run
 * the 3D code, so each rule lives in one place. Slerp and RotateTowards handle direction and
 * length separately, the direction through TurnedTowards, and fall back to straight-line movement
 * when a vector is too short to have a direction.
 */
#include "engine/math/vector.h"

#include <algorithm>

#include "engine/math/rotation.h"

namespace vantora {
namespace {

constexpr float kShortest = 1e-5f;

Vec3 Flat(Vec2 v) { return {v, 0}; }

/// The direction of `from`, turned by `degrees` towards `to`. Neither may be zero.
Vec3 TurnedTowards(Vec3 from, Vec3 to, float degrees) {
  // Parallel vectors give a zero axis. Opposite ones can turn about any perpendicular; for equal
  // ones the callers pass an angle of 0 or less than rounding matters.
  const Vec3 axis = Normalized(Cross(Normalized(from), Normalized(to)));
  return AngleAxis(degrees, axis == kZero ? AnyPerpendicular(from) : axis) * Normalized(from);
}

}  // namespace

Vec2 Normalized(Vec2 v) { return Normalized(Flat(v)); }

Vec3 Normalized(Vec3 v) {
  const float length = Length(v);
  // Short input gives exactly kZero, which callers compare against with ==.
  return length > kShortest ? v / length : kZero;
}

Vec2 ClampLength(Vec2 v, float max_length) { return ClampLength(Flat(v), max_length); }

Vec3 ClampLength(Vec3 v, float max_length) { return LengthSq(v) > Square(max_length) ? Normalized(v) * max_length : v; }

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
  const float from_length = Length(from);
  const float to_length = Length(to);
  if (from_length <= kShortest || to_length <= kShortest) return Lerp(from, to, t);
  return TurnedTowards(from, to, Angle(from, to) * Clamp01(t)) * Lerp(from_length, to_length, t);
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float max_step) {
  return MoveTowards(Flat(current), Flat(target), max_step);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float max_step) {
  const float distance = Distance(current, target);
  // The test for zero distance prevents 0 / 0 when max_step is negative.
  return distance <= max_step || distance == 0 ? target : current + (target - current) / distance * max_step;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float max_degrees, float max_length_step) {
  const float current_length = Length(current);
  const float target_length = Length(target);
  if (current_length <= kShortest || target_length <= kShortest) return MoveTowards(current, target, max_length_step);
  // Taking the smaller angle stops the turn at the target instead of swinging past it.
  return TurnedTowards(current, target, std::min(max_degrees, Angle(current, target))) *
         MoveTowards(current_length, target_length, max_length_step);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smooth_time, float max_speed, float time_step) {
  Vec3 moving = Flat(velocity);
  const Vec3 result = SmoothDamp(Flat(current), Flat(target), moving, smooth_time, max_speed, time_step);
  velocity = moving;
  return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float max_speed, float time_step) {
  // Written as a negation so that a not-a-number step also returns here, with the velocity
  // untouched.
  if (!(time_step > 0)) return current;
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2 / smooth_time;
  const float x = omega * time_step;
  // Approximates e to the power -x without calling exp: a smooth_time of 1 and a step of 0.25 give
  // x = 0.5 and a decay of about 0.606.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the distance that pulls is what limits the speed.
  const Vec3 change = ClampLength(current - target, max_speed * smooth_time);
  const Vec3 pull = (velocity + omega * change) * time_step;
  velocity = (velocity - omega * pull) * decay;
  const Vec3 result = (current - change) + (change + pull) * decay;
  // A positive product means that the result has passed the target, so it lands there and drops
  // its velocity.
  if (Dot(target - current, result - target) <= 0) return result;
  velocity = kZero;
  return target;
}

float Angle(Vec2 a, Vec2 b) { return Angle(Flat(a), Flat(b)); }

float Angle(Vec3 a, Vec3 b) {
  return a == kZero || b == kZero ? 0 : std::atan2(Length(Cross(a, b)), Dot(a, b)) * kRadToDeg;
}

Vec3 Project(Vec3 v, Vec3 direction) {
  const Vec3 unit = Normalized(direction);
  return unit * Dot(v, unit);
}

Vec3 AnyPerpendicular(Vec3 v) {
  const Vec3 unit = Normalized(v);
  // A hint nearly parallel to v would leave almost nothing after the projection, so a steep v uses
  // kRight. A zero v yields kUp.
  const Vec3 hint = std::abs(unit.y) < 0.9f ? kUp : kRight;
  return Normalized(hint - Project(hint, unit));
}

}  // namespace vantora
