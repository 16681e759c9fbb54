#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/ui_font.h"

namespace vantora {

/// Text broken into lines and placed, with its colour markup taken out. Lengths are in units.
class UITextLayout {
 public:
  /// How the characters that the font draws from its own first face are set where they differ from the rest, as in a
  /// translated label whose Latin letters and digits keep the look of the design.
  struct OwnFace {
    float size = 0;
    bool bold = false;
    float spacing = 0;
  };
  struct Style {
    const UIFont* font = nullptr;
    bool bold = false;
    bool markup = true;
    float size = 0;
    float spacing = 0;      ///< Added between characters.
    float line_height = 0;  ///< As a multiple of the size.
    Vec2 room;              ///< It shrinks to fit; 0 is no limit.
    float most_size = 0;    ///< It shrinks to this size, if it fits at a larger one; 0 is none.
    bool wrap = false;
    std::optional<OwnFace> own_face;  ///< Nothing sets every character alike.
    std::string_view language;        ///< Such as "ko" or "ja", for where its lines may break; empty for any.
  };
  struct Character {
    char32_t code;
    int source;  ///< Its place in the text, in code points, markup included.
    UIGlyph glyph;
    float kerning;               ///< Against the one before it, as a fraction of the size.
    std::optional<Color> color;  ///< From markup.
    float scale = 1;             ///< Its size as a share of the layout's.
    float spacing = 0;           ///< Added between it and the next one, at full size.
    int line = 0;
    float x = 0;  ///< From the start of its line.
  };

  void Build(std::string_view text, const Style& style);

  const std::vector<Character>& Characters() const { return m_characters; }
  int LineCount() const { return static_cast<int>(m_line_widths.size()); }
  float LineWidth(int line) const { return m_line_widths[line]; }
  /// After shrinking.
  float FontSize() const { return m_font_size; }
  /// The size that it shrinks to for its room alone, without `most_size`.
  float FittedSize() const { return m_fitted_size; }
  Vec2 Size() const { return m_size; }

 private:
  void ReadCharacters(std::string_view text, const Style& style);
  /// Shrinks, and wraps if asked, until it fits its room.
  void Fit(const Style& style);
  /// False if a word had to be broken.
  bool Place(const Style& style, float scale);

  std::vector<Character> m_characters;
  std::vector<char> m_breaks;     ///< Whether a line may end after the character of the same place.
  std::vector<unsigned> m_codes;  ///< Room for the line breaker's copy of the text.
  // Room for reading the text, kept from one build to the next so that a label that changes does not allocate.
  std::u32string m_read_codes;
  std::vector<Color> m_colors;
  float m_full_size = 0;  ///< That of the largest character, before shrinking.
  std::vector<float> m_line_widths;
  float m_font_size = 0;
  float m_fitted_size = 0;
  Vec2 m_size;
};

}  // namespace vantora
