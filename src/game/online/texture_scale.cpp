/*
 * Resizes a texture's image by blending four neighbouring source pixels into each new one.
 * Bilinear reads the old image while it fills a separate one, then hands that over in a single
 * SetPixels.
 */
#include "game/online/texture_scale.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace vantora {

void TextureScale::Bilinear(Texture& texture, int newWidth, int newHeight) {
  const Image& source = texture.Pixels();
  if (source.pixels.empty() || newWidth < 1 || newHeight < 1) return;
  const auto at = [&](int x, int y) {
    // The clamp gives x0 + 1 a pixel to read when the source is only one pixel wide.
    return source.At(std::min(x, source.width - 1), std::min(y, source.height - 1)).ToColor();
  };
  // Going from 5 pixels to 2 gives a step of 2, so columns 0 and 2 are sampled.
  const float ratioX = (source.width - 1.f) / newWidth;
  const float ratioY = (source.height - 1.f) / newHeight;

  Image scaled(newWidth, newHeight);
  for (int y = 0; y < newHeight; ++y) {
    const int y0 = FloorToInt(y * ratioY);
    for (int x = 0; x < newWidth; ++x) {
      const int x0 = FloorToInt(x * ratioX);
      const auto across = [&](int row) { return ColorLerpUnclamped(at(x0, row), at(x0 + 1, row), x * ratioX - x0); };
      scaled.At(x, y) = ColorLerpUnclamped(across(y0), across(y0 + 1), y * ratioY - y0);
    }
  }
  texture.SetPixels(std::move(scaled));
}

Color TextureScale::ColorLerpUnclamped(Color c1, Color c2, float value) {
  return {LerpUnclamped(c1.r, c2.r, value), LerpUnclamped(c1.g, c2.g, value), LerpUnclamped(c1.b, c2.b, value),
          LerpUnclamped(c1.a, c2.a, value)};
}

}  // namespace vantora
