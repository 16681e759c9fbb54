#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <unordered_map>

namespace vantora {

/// An open font file. Fonts share them, and they last as long as the process.
struct FontFace {
  /// Throws `ContentError` if it cannot be read.
  static FontFace& Open(const std::string& file);
  static FT_Library Library();

  FT_Face face = nullptr;
  std::unordered_map<unsigned, float> advances;  ///< By glyph, as fractions of the font size.
};

}  // namespace vantora
