#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text. Nothing here depends on the locale.

namespace vantora {

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
/// Without white space at either end.
std::string_view Trim(std::string_view text);
/// Empty pieces are kept. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// How a language pairs capitals with small letters: Turkish and Azeri write a dotted and a dotless i, each with a
/// capital of its own.
enum class CaseRules { kCommon, kTurkic };
std::string ToUpper(std::string_view text, CaseRules rules = CaseRules::kCommon);
std::string ToLower(std::string_view text);
/// The order in which names sort: ordinal, ignoring case.
bool NameLess(std::string_view a, std::string_view b);

/// A byte that is not valid UTF-8, or half a surrogate pair, becomes U+FFFD.
std::u32string ToCodePoints(std::string_view text);
/// The same into a string that keeps its room, for text that changes every frame.
void ToCodePoints(std::string_view text, std::u32string& code_points);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view code_points);
std::string ToUtf8(std::u16string_view units);

/// The whole text as a number, white space and a plus sign allowed; nothing if it is malformed or out of range.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace vantora
