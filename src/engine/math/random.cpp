/*
 * Draws every random value from `Bits`, so a seed repeats a run only if the same calls come in the
 * same order.
 */
#include "engine/math/random.h"

#include "engine/base/class_state.h"

namespace vantora {

// SplitMix64: the standard library's distributions differ between implementations, and a seed must repeat a run.
std::uint32_t RandomSource::Bits() {
  std::uint64_t z = m_state += 0x9e3779b97f4a7c15;
  z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
  z = (z ^ z >> 27) * 0x94d049bb133111eb;
  return static_cast<std::uint32_t>((z ^ z >> 31) >> 32);
}

// 24 bits fit a float exactly, and both 0 and 1 can come up.
float RandomSource::Value() { return static_cast<float>(Bits() >> 8) / 0xffffff; }

int RandomSource::Int(int low, int high) {
  // Taken in 64 bits, as the distance between two ints can overflow an int.
  const std::int64_t span = std::int64_t{high} - low;
  if (span == 0) return low;
  const std::int64_t step = Bits() % std::abs(span);
  // `high` is left out on either side: `Int(5, 2)` gives 5, 4 or 3.
  return static_cast<int>(span > 0 ? low + step : low - step);
}

float RandomSource::Real(float low, float high) { return LerpUnclamped(low, high, Value()); }

Vec2 RandomSource::InsideUnitCircle() {
  const float angle = Real(0, 2 * kPi);
  // The root spreads points evenly over the area: a quarter of them fall within radius 0.5.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomSource::InsideUnitSphere() {
  const Vec3 direction = OnUnitSphere();
  return direction * std::cbrt(Value());
}

Vec3 RandomSource::OnUnitSphere() {
  // Even heights give even cover of the sphere.
  const float height = Real(-1, 1);
  const float angle = Real(0, 2 * kPi);
  const float radius = std::sqrt(1 - height * height);
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Quat RandomSource::Rotation() {
  // Drawn in its own statement, which fixes its place before the roll.
  const Quat aim = FromToRotation(kForward, OnUnitSphere());
  return aim * AngleAxis(Real(0, 360), kForward);
}

RandomSource& Random() {
  static RandomSource source;
  return source;
}

VANTORA_CLASS_STATE(RandomSource, ClassState::Reset(Lasting::kProcess, [] { Random() = RandomSource(); }));

}  // namespace vantora
