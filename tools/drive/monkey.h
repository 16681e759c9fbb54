#pragma once

#include "engine/math/random.h"

namespace vantora {

/// Gives random input of every kind, leaning towards what does something: it often presses where a widget is.
class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : m_random(seed) {}

  /// Before each frame.
  void Act();

 private:
  bool Chance(float odds) { return m_random.Value() < odds; }
  Vec2 PickPoint();

  RandomSource m_random;  ///< Its own, so that it leaves the game's dice alone.
};

}  // namespace vantora
