#pragma once

#include <cstdint>

#include "engine/math/rotation.h"

namespace vantora {

/// A small random source that gives the same numbers for the same seed on every machine.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1) : m_state(seed) {}

  std::uint32_t Bits();
  /// 0..1, both included.
  float Value();
  /// `high` is excluded; `low` when they are equal.
  int Int(int low, int high);
  /// Both ends are included.
  float Real(float low, float high);
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();
  Quat Rotation();

 private:
  std::uint64_t m_state;
};

/// The game's random source: `Random().Int(0, 6)`. Assign to it to seed it.
RandomSource& Random();

}  // namespace vantora
