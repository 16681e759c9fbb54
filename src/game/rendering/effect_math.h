#pragma once

#include "engine/math/random.h"
#include "engine/world/clock.h"

// Arithmetic that the scrolling and flickering effects share.

namespace vantora {

/// Texture coordinates, of any number of components, wrapped into 0..1.
template <class Uv>
Uv WrapUv(Uv uv) {
  return glm::fract(uv);
}

/// Moved on by one frame at `speed` textures a second.
template <class Uv>
Uv Scrolled(Uv uv, Uv speed, float seconds = Clock::Delta()) {
  return WrapUv(uv + speed * seconds);
}

/// One frame's step from `value` towards a random one between `low` and `high`.
inline float Flickered(float value, float low, float high, float speed) {
  return SmoothStep(value, Random().Real(low, high), speed * Clock::Delta());
}

}  // namespace vantora
