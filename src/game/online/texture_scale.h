/*
 * Declares the in-place bilinear resizing of a texture and the colour blend it uses.
 */
#pragma once

#include "engine/math/color.h"

namespace vantora {

class Texture;

class TextureScale {
 public:
  /// Resizes in place.
  static void Bilinear(Texture& texture, int newWidth, int newHeight);
  static Color ColorLerpUnclamped(Color c1, Color c2, float value);
};

}  // namespace vantora
