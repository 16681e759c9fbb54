#include "engine/ui/ui_text_layout.h"

#include <linebreak.h>
#include <utf8proc.h>

#include <algorithm>
#include <span>

#include "engine/base/text.h"

namespace vantora {

namespace {

constexpr float kShrinkStep = 0.95f;
/// Down to this scale, wrapped text gets smaller rather than break a word.
constexpr float kLeastWholeWordScale = 0.6f;
constexpr float kLeastScale = 0.2f;
constexpr float kTolerance = 0.01f;

/// Korean puts spaces between its words, so space between the syllables of one word reads as a break.
bool IsHangul(char32_t code) {
  return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x3130 && code <= 0x318F) || (code >= 0xAC00 && code <= 0xD7AF);
}

/// Small kana and the long-vowel mark belong to the syllable before them, so careful Japanese never starts a line
/// with one, though the rules of Unicode allow it for the sake of narrow columns.
bool IsSmallKana(char32_t code) {
  constexpr std::u32string_view kSmall = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶーｧｨｩｪｫｬｭｮｯｰ";
  return kSmall.find(code) != kSmall.npos || (code >= 0x31F0 && code <= 0x31FF);
}

bool IsPunctuation(char32_t code) {
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  return category >= UTF8PROC_CATEGORY_PC && category <= UTF8PROC_CATEGORY_PO;
}

/// Takes away the last chance to break in each paragraph where it would leave one syllable and its punctuation alone on
/// the last line. Only a chance between two letters counts: a last word after a space is a word.
void KeepLastSyllableCompany(std::span<const utf32_t> codes, std::span<char> breaks) {
  for (std::size_t end = codes.size(); end > 0;) {
    std::size_t start = end - 1;
    while (start > 0 && codes[start - 1] != '\n') --start;
    int letters = 0;
    for (std::size_t i = end - 1; i > start; --i) {
      if (codes[i] != ' ' && codes[i] != '\n' && !IsPunctuation(codes[i])) ++letters;
      if (breaks[i - 1] != LINEBREAK_ALLOWBREAK) continue;
      if (letters == 1 && codes[i - 1] != ' ') breaks[i - 1] = LINEBREAK_NOBREAK;
      break;
    }
    end = start;
  }
}

/// Where a line may end after each character, by the rules that Unicode gives for every kind of writing: after a space,
/// after most Chinese and Japanese characters, never before closing punctuation nor after an opening bracket. Korean
/// ("ko") breaks only at spaces. Both buffers keep their room from one text to the next.
void FindBreaks(const std::vector<UITextLayout::Character>& characters, std::string_view language,
                std::vector<utf32_t>& codes, std::vector<char>& breaks) {
  static const bool s_ready = (init_linebreak(), true);
  codes.clear();
  for (const auto& character : characters) codes.push_back(character.code);
  breaks.resize(codes.size());
  if (!s_ready || codes.empty()) return;
  const std::string tag(language);
  set_linebreaks_utf32(codes.data(), codes.size(), tag.empty() ? nullptr : tag.c_str(), breaks.data());

  const bool korean = language == "ko";
  for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
    if (breaks[i] != LINEBREAK_ALLOWBREAK || codes[i] == ' ') continue;
    if (IsSmallKana(codes[i + 1]) || (korean && (IsHangul(codes[i]) || IsHangul(codes[i + 1])))) {
      breaks[i] = LINEBREAK_NOBREAK;
    }
  }
  KeepLastSyllableCompany(codes, breaks);
}

/// Acts on the colour tag at the start of `text`, and returns its length; 0 if there is none.
std::size_t ReadTag(std::u32string_view text, std::vector<Color>& colors) {
  if (!text.starts_with('[')) return 0;
  if (text.starts_with(U"[-]")) {
    if (!colors.empty()) colors.pop_back();
    return 3;
  }
  const std::size_t end = text.substr(0, std::size("[rrggbbaa")).find(']');
  if (end == text.npos || text[1] == '#') return 0;
  const auto color = Color::Parse(ToUtf8(text.substr(1, end - 1)));
  if (color) colors.push_back(*color);
  return color ? end + 1 : 0;
}

}  // namespace

void UITextLayout::Build(std::string_view text, const Style& style) {
  ReadCharacters(text, style);
  Fit(style);
  m_fitted_size = m_font_size;
  // Smaller text fits wherever larger text did, so the cap needs no second search.
  if (style.most_size > 0 && m_font_size > style.most_size && m_full_size > 0)
    Place(style, style.most_size / m_full_size);
}

void UITextLayout::Fit(const Style& style) {
  const auto overshoot = [&](int axis) {
    return style.room[axis] > 0 ? m_size[axis] / (style.room[axis] + kTolerance) : 0;
  };

  bool words_whole = Place(style, 1);
  if (!style.wrap) {
    const float excess = std::max(overshoot(0), overshoot(1));
    if (excess > 1) Place(style, 1 / excess);
    return;
  }
  if (style.room.y <= 0) return;
  for (float scale = kShrinkStep; scale > kLeastScale; scale *= kShrinkStep) {
    if (overshoot(1) <= 1 && (words_whole || scale < kLeastWholeWordScale)) return;
    words_whole = Place(style, scale);
  }
}

void UITextLayout::ReadCharacters(std::string_view text, const Style& style) {
  m_characters.clear();
  m_breaks.clear();
  m_full_size = style.size;
  if (!style.font) return;
  std::u32string& codes = m_read_codes;
  ToCodePoints(text, codes);
  std::vector<Color>& colors = m_colors;
  colors.clear();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (const std::size_t length = style.markup ? ReadTag(std::u32string_view(codes).substr(i), colors) : 0) {
      i += length - 1;
      continue;
    }
    const char32_t code = codes[i];
    if (code < ' ' && code != '\n') continue;
    Character character{code, static_cast<int>(i), {}, 0, colors.empty() ? std::nullopt : std::optional(colors.back())};
    character.scale = style.size;
    character.spacing = style.spacing;
    if (code != '\n') {
      const OwnFace* own = style.own_face ? &*style.own_face : nullptr;
      character.glyph = style.font->Find(code, own ? own->bold : style.bold);
      if (own && !style.font->IsFallback(character.glyph)) {
        character.scale = own->size;
        character.spacing = own->spacing;
      } else if (own) {
        character.glyph = style.font->Find(code, style.bold);
      }
    }
    if (!m_characters.empty()) {
      Character& before = m_characters.back();
      character.kerning = UIFont::Kerning(before.glyph, character.glyph);
      if (IsHangul(before.code) && IsHangul(code)) before.spacing = 0;
    }
    m_characters.push_back(character);
  }
  // Sizes are held as shares of the largest, so that text set all in one size keeps it.
  m_full_size = style.size;
  if (!m_characters.empty()) m_full_size = std::ranges::max(m_characters, {}, &Character::scale).scale;
  for (Character& character : m_characters) character.scale = m_full_size > 0 ? character.scale / m_full_size : 1;
  FindBreaks(m_characters, style.language, m_codes, m_breaks);
}

bool UITextLayout::Place(const Style& style, float scale) {
  m_font_size = m_full_size * scale;
  m_line_widths.clear();
  const float limit = style.wrap && style.room.x > 0 ? style.room.x + kTolerance : kInfinity;
  bool words_whole = true;

  std::size_t line_start = 0;
  std::size_t last_break = 0;  ///< Where the next line would start, were this one to end at its last opportunity.
  float width_at_break = 0;
  float width = 0;  ///< Without the spaces at its end.
  float pen = 0;
  const auto end_line = [&](float line_width, std::size_t next) {
    m_line_widths.push_back(line_width);
    line_start = last_break = next;
    width = pen = 0;
  };

  for (std::size_t i = 0; i < m_characters.size();) {
    Character& character = m_characters[i];
    character.line = LineCount();
    const float size = m_font_size * character.scale;
    character.x = pen + (i > line_start ? character.kerning * size : 0);
    const float right = character.x + character.glyph.advance * size;
    if (character.code == '\n') {
      end_line(width, ++i);
    } else if (character.code != ' ' && right > limit && i > line_start) {
      const bool at_opportunity = last_break > line_start;
      words_whole &= at_opportunity;
      if (at_opportunity) i = last_break;
      end_line(at_opportunity ? width_at_break : width, i);
    } else {
      ++i;
      pen = right + character.spacing * scale;
      if (character.code != ' ') width = right;
      if (m_breaks[i - 1] != LINEBREAK_ALLOWBREAK) continue;
      last_break = i;
      width_at_break = width;
    }
  }
  m_line_widths.push_back(width);
  m_size = {std::ranges::max(m_line_widths), m_font_size * (1 + (LineCount() - 1) * style.line_height)};
  return words_whole;
}

}  // namespace vantora
