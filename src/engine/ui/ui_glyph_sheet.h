#pragma once

#include "engine/ui/ui_font.h"

namespace vantora {

class Texture;

/// The one texture that holds every letter in use, at each size in use, and a patch of white for plain colour.
class UIGlyphSheet {
 public:
  /// A letter lies at one of this many positions within a pixel, which keeps small text evenly spaced.
  static constexpr int kPhases = 3;

  struct Picture {
    UIBox place;  ///< In pixels from the pen; empty for a blank.
    UIBox uv;
  };

  /// Draws it onto the sheet if it is new. `outline` is a thickness in pixels.
  static Picture Get(const UIGlyph& glyph, int pixel_size, int phase, float outline);
  static Ref<Texture> GetTexture();
  static Vec2 WhiteUv();

  /// Something did not fit, and was given as a blank.
  static bool IsFull();
  /// Forgets all pictures, so every widget must be filled again. False if it is to grow and cannot.
  static bool StartAfresh(bool grow);
};

}  // namespace vantora
