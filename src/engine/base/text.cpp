/*
 * Cuts, compares and converts UTF-8 text. Changes of case and of encoding pass through UTF-32 code
 * points: `ToCodePoints` decodes, and `ToUtf8` encodes again. Both put U+FFFD in place of what
 * they cannot represent, so malformed input gives a result rather than an error. `Trim` and
 * `Split` copy no characters, so what they return is good only as long as the caller's text.
 */
#include "engine/base/text.h"

#include <utf8proc.h>

#include <algorithm>

namespace vantora {
namespace {

constexpr char32_t kReplacement = 0xfffd;
constexpr utf8proc_int32_t kDottedCapitalI = 0x130;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xd800 && unit < 0xdc00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xdc00 && unit < 0xe000; }

template <class Map>
std::string MapCase(std::string_view text, Map map) {
  // Each code point maps to exactly one other, so a change of case never alters their number,
  // though the byte length may differ.
  std::u32string code_points = ToCodePoints(text);
  for (char32_t& point : code_points) point = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(point)));
  return ToUtf8(code_points);
}

}  // namespace

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kSpace);
  return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // "a,,b" gives "a", "" and "b"; an empty text gives one empty piece.
  for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 and remove nothing, looping for ever. The search resumes
  // after each match, so text put in is not searched again.
  for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  return result.append(text);
}

std::string ToUpper(std::string_view text, CaseRules rules) {
  if (rules == CaseRules::kCommon) return MapCase(text, utf8proc_toupper);
  // The dotless i has I for its capital already.
  return MapCase(text, [](utf8proc_int32_t point) { return point == 'i' ? kDottedCapitalI : utf8proc_toupper(point); });
}

std::string ToLower(std::string_view text) { return MapCase(text, utf8proc_tolower); }

bool NameLess(std::string_view a, std::string_view b) {
  // Only ASCII letters fold, and to capitals, so '_' (0x5f) sorts after every letter. Unsigned
  // bytes put other characters after all ASCII.
  const auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; };
  return std::ranges::lexicographical_compare(a, b, {}, upper, upper);
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string code_points;
  ToCodePoints(text, code_points);
  return code_points;
}

void ToCodePoints(std::string_view text, std::u32string& code_points) {
  code_points.clear();
  while (!text.empty()) {
    utf8proc_int32_t point = 0;
    const auto length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), std::ssize(text), &point);
    code_points += length > 0 ? static_cast<char32_t>(point) : kReplacement;
    // A bad byte is passed over alone, so decoding picks up again at the next one.
    text.remove_prefix(length > 0 ? length : 1);
  }
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  for (const char32_t point : ToCodePoints(text)) {
    if (point < 0x10000) {
      units += static_cast<char16_t>(point);
    } else {
      // U+1F600 less 0x10000 is 0xf600: its upper bits, 0x3d, give 0xd83d and its low ten, 0x200,
      // give 0xde00.
      units += static_cast<char16_t>(0xd800 + ((point - 0x10000) >> 10));
      units += static_cast<char16_t>(0xdc00 + (point & 0x3ff));
    }
  }
  return units;
}

std::string ToUtf8(std::u32string_view code_points) {
  std::string text;
  for (const char32_t point : code_points) {
    const auto value = static_cast<utf8proc_int32_t>(point);
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(utf8proc_codepoint_valid(value) ? value : kReplacement, bytes);
    text.append(bytes, bytes + length);
  }
  return text;
}

std::string ToUtf8(std::u16string_view units) {
  std::u32string code_points;
  for (const char32_t unit : units) {
    if (IsLowSurrogate(unit) && !code_points.empty() && IsHighSurrogate(code_points.back())) {
      // The joined value is at least 0x10000, so a second low half cannot join it. Halves left
      // alone become U+FFFD in the final conversion.
      code_points.back() = 0x10000 + ((code_points.back() - 0xd800) << 10) + (unit - 0xdc00);
    } else {
      code_points += unit;
    }
  }
  return ToUtf8(code_points);
}

}  // namespace vantora
