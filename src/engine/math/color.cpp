/*
 * Reads hex digits as one 32-bit number and cuts it into four channels.
 */
#include "engine/math/color.h"

#include <charconv>

namespace vantora {

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at a character that is no hex digit, short of the end.
  if (std::from_chars(text.data(), end, bits, 16).ptr != end) return std::nullopt;
  // "ff8000" becomes ff8000ff, fully opaque.
  if (text.size() == 6) bits = bits << 8 | 0xff;
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace vantora
