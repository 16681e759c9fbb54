#pragma once

#include "game/core/platform_utils.h"
#include "game/player/camera_movement.h"

// Camera events are written for portrait. In landscape a second value replaces each, unless it was left at zero.

namespace vantora {

inline bool IsSet(float value) { return value != 0; }
inline bool IsSet(Vec3 value) { return LengthSq(value) >= 1e-10f; }

template <class T>
T ForScreen(T portrait, T landscape) {
  return PlatformUtils::IsLandscape() && IsSet(landscape) ? landscape : portrait;
}

/// In portrait it is also widened for a narrow screen.
inline float FovForScreen(float portrait, float landscape) {
  if (!PlatformUtils::IsLandscape()) return camera_movement::CalcPortraitFov(portrait, camera_movement::s_camera);
  return landscape > 0 ? landscape : portrait;
}

}  // namespace vantora
