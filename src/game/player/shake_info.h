#pragma once

#include "engine/math/vector.h"

namespace vantora {

template <class T>
class Type;

/// One shake of the camera.
struct ShakeInfo {
  static void Describe(Type<ShakeInfo>& type);

  float fade_in_time = 0.2f;
  float sustain_time = 0.1f;
  float fade_out_time = 0.5f;
  Vec3 amplitude = kOne;    ///< Degrees about each axis.
  Vec3 frequency{5, 7, 4};  ///< Hertz.
};

}  // namespace vantora
