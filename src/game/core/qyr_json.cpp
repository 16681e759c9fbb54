/*
 * Turns JSON text into JsonValue trees and back. Reader walks a view of the text by recursive
 * descent: it peeks at a token, lets the matching parse method consume it, and passes any failure
 * up through every caller until jsonDecode turns it into a null value. The serialize functions
 * recurse over the tree in the same way and append to one string. Both directions share the escape
 * tables and the code point helpers, which must agree on how half a surrogate pair is stored.
 */
#include "game/core/qyr_json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/text.h"

namespace vantora {

namespace {

constexpr std::size_t kStartCapacity = 2000;
// These two tables run in parallel: 'n' and the line feed both stand at index 4. The reader maps
// letters to characters and the writer goes the other way, so a change to one table needs the same
// change in the other.
constexpr std::string_view kEscapeLetters = "\"\\bfnrt";
constexpr std::string_view kEscapedCharacters = "\"\\\b\f\n\r\t";
constexpr char32_t kReplacement = 0xfffd;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xd800 && unit < 0xdc00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xdc00 && unit < 0xe000; }

// The engine's conversions replace half a surrogate pair; these two carry it through.

void AppendCodePoint(std::string& text, char32_t code) {
  // Counts the bytes after the lead. U+20AC has two: the lead is 0xe0 | 0x2 = 0xe2, followed by
  // 0x82 and 0xac.
  const int trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  constexpr unsigned kLeads[] = {0, 0xc0, 0xe0, 0xf0};
  text += static_cast<char>(kLeads[trailing] | code >> 6 * trailing);
  for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3f));
}

constexpr std::size_t kSurrogateBytes = 3;

/// Whether the text ends with half a surrogate pair, as `AppendCodePoint` writes one.
bool EndsWithHighSurrogate(std::string_view text) {
  // High halves, 0xd800 to 0xdbff, become 0xed, then 0xa0 to 0xaf, then any trailing byte; low
  // halves have 0xb0 to 0xbf in the middle. Raw text never yields these bytes, as IsWellFormedUtf8
  // refuses them, so in parsed text they come only from an escape.
  return text.size() >= kSurrogateBytes && static_cast<unsigned char>(text[text.size() - 3]) == 0xed &&
         (static_cast<unsigned char>(text[text.size() - 2]) & 0xf0) == 0xa0;
}

// Call only when EndsWithHighSurrogate holds. The bytes 0xed 0xa0 0xbd give 0xd000 | 0x800 | 0x3d
// = 0xd83d.
char32_t TakeHighSurrogate(std::string& text) {
  const auto byte = [&](std::size_t from_end) { return static_cast<unsigned char>(text[text.size() - from_end]); };
  const char32_t high = 0xd000 | (byte(2) & 0x3f) << 6 | (byte(1) & 0x3f);
  text.resize(text.size() - kSurrogateBytes);
  return high;
}

// The text must not be empty. It takes at least one byte, so loops over it come to an end.
// Surrogate halves pass through undisturbed, which lets serializeString write them back as
// escapes.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  if (lead < 0xc2 || lead > 0xf4) return kReplacement;
  const int trailing = lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3;
  // The lead keeps five, four or three payload bits for one, two or three trailing bytes.
  char32_t code = lead & 0x3f >> trailing;
  for (int i = 0; i < trailing; ++i) {
    // The byte that does not fit stays in the text and is read next as the start of another
    // character.
    if (text.empty() || (text.front() & 0xc0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3f);
    text.remove_prefix(1);
  }
  return code > 0x10ffff ? kReplacement : code;
}

/// Whether the bytes spell characters, each in its shortest form, and none half a surrogate pair. Anything else
/// could only be written as U+FFFD, which would make two different names one.
bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    // -1 marks a byte that cannot begin a character: a trailing byte, 0xc0, 0xc1, or anything from
    // 0xf5 up.
    const int trailing = lead < 0xc2 ? -1 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : lead < 0xf5 ? 3 : -1;
    // The lead itself counts among the bytes left, so a three-byte character needs more than two.
    if (trailing < 0 || text.size() - at <= static_cast<std::size_t>(trailing)) return false;
    // The second byte's range rules out the overlong forms, the surrogates and what lies beyond U+10FFFF.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const unsigned low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
    if (second < low || second > high) return false;
    for (int i = 2; i <= trailing; ++i) {
      if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return false;
    }
    at += trailing + 1;
  }
  return true;
}

/// Each step takes what it has read off the front of the text, and gives nothing if that is malformed.
class Reader {
 public:
  // Keeps only a view, so the caller's text must outlive the reader.
  explicit Reader(std::string_view text) : m_rest(text) {}

  // Peeks without consuming, so each branch has to take its own first token.
  std::optional<JsonValue> parseValue(int depth) {
    switch (lookAhead()) {
      // The outermost value has depth 0, so 200 nested containers decode and the 201st fails the
      // whole text.
      case Token::kObjectOpen: return depth < QyrJSON::kMaxDepth ? parseObject(depth + 1) : std::nullopt;
      case Token::kListOpen: return depth < QyrJSON::kMaxDepth ? parseArray(depth + 1) : std::nullopt;
      case Token::kString: return parseString();
      case Token::kNumber: return parseNumber();
      case Token::kTrue:
      case Token::kFalse: return JsonValue(nextToken() == Token::kTrue);
      case Token::kNull: nextToken(); return JsonValue();
      default: return std::nullopt;
    }
  }

 private:
  enum class Token {
    kNone,
    kObjectOpen,
    kObjectClose,
    kListOpen,
    kListClose,
    kColon,
    kComma,
    kString,
    kNumber,
    kTrue,
    kFalse,
    kNull
  };

  bool Take(std::string_view word) {
    if (!m_rest.starts_with(word)) return false;
    m_rest.remove_prefix(word.size());
    return true;
  }

  // For text that is all blank the search gives npos, which min cuts down to the size, leaving the
  // rest empty.
  void eatWhitespace() { m_rest.remove_prefix(std::min(m_rest.find_first_not_of(" \t\n\r"), m_rest.size())); }

  // For a string or a number this consumes just the first character, so callers peek with
  // lookAhead and leave the reading to parseString or parseNumber.
  Token nextToken() {
    static constexpr std::pair<std::string_view, Token> kTokens[] = {
        {"\"", Token::kString},     {",", Token::kComma},     {":", Token::kColon},     {"{", Token::kObjectOpen},
        {"}", Token::kObjectClose}, {"[", Token::kListOpen},  {"]", Token::kListClose}, {"-", Token::kNumber},
        {"true", Token::kTrue},     {"false", Token::kFalse}, {"null", Token::kNull}};
    eatWhitespace();
    for (const auto& [word, token] : kTokens) {
      if (Take(word)) return token;
    }
    if (m_rest.empty() || m_rest.front() < '0' || m_rest.front() > '9') return Token::kNone;
    m_rest.remove_prefix(1);
    return Token::kNumber;
  }

  // Runs on a copy, so not even the leading blanks are consumed here.
  Token lookAhead() const { return Reader(*this).nextToken(); }

  // Commas are skipped but never demanded: "[1,,2,]" and "[1 2]" both give two elements.
  Token LookPastCommas() {
    Token token;
    while ((token = lookAhead()) == Token::kComma) nextToken();
    return token;
  }

  std::optional<JsonValue> parseObject(int depth) {
    nextToken();
    JsonObject object;
    for (Token token; (token = LookPastCommas()) != Token::kObjectClose;) {
      // Also covers the end of the text, where parseString would have no character to drop as its
      // quote.
      if (token == Token::kNone) return std::nullopt;
      std::optional<std::string> name = parseString();
      if (!name || nextToken() != Token::kColon) return std::nullopt;
      std::optional<JsonValue> value = parseValue(depth);
      if (!value) return std::nullopt;
      // A repeated name keeps its first place and takes the last value: {"a":1,"b":2,"a":3} holds
      // a = 3, then b = 2.
      object.Set(std::move(*name), std::move(*value));
    }
    nextToken();
    return JsonValue(std::move(object));
  }

  std::optional<JsonValue> parseArray(int depth) {
    nextToken();
    JsonList list;
    while (LookPastCommas() != Token::kListClose) {
      // In an unclosed list the token here is kNone, for which parseValue gives nothing, so the
      // loop cannot run on past the end.
      std::optional<JsonValue> value = parseValue(depth);
      if (!value) return std::nullopt;
      list.push_back(std::move(*value));
    }
    nextToken();
    return JsonValue(std::move(list));
  }

  /// The first character counts as the opening quote, whatever it is.
  std::optional<std::string> parseString() {
    eatWhitespace();
    m_rest.remove_prefix(1);
    std::string text;
    while (true) {
      // Copies plain runs whole. A quote or backslash byte never occurs inside a multi-byte
      // character, so the cut splits none. Without a closing quote the string fails.
      const std::size_t plain = m_rest.find_first_of("\"\\");
      if (plain == m_rest.npos || !IsWellFormedUtf8(m_rest.substr(0, plain))) return std::nullopt;
      text += m_rest.substr(0, plain);
      m_rest.remove_prefix(plain);
      if (Take("\"")) return text;
      if (!ReadEscape(text)) return std::nullopt;
    }
  }

  bool ReadEscape(std::string& text) {
    if (m_rest.starts_with("\\u")) {
      const std::optional<char32_t> unit = TakeUnit();
      if (!unit) return false;
      const char32_t code = IsHighSurrogate(*unit) ? CompletePair(*unit) : *unit;
      // A low half after a high one that stands alone, as dropped escapes between them leave it, is the same pair.
      if (IsLowSurrogate(code) && EndsWithHighSurrogate(text)) {
        const char32_t high = TakeHighSurrogate(text);
        AppendCodePoint(text, 0x10000 + ((high & 0x3ff) << 10 | (code & 0x3ff)));
      } else {
        AppendCodePoint(text, code);
      }
      return true;
    }
    m_rest.remove_prefix(1);
    // The text ends right after a backslash.
    if (m_rest.empty()) return false;
    if (const std::size_t known = kEscapeLetters.find(m_rest.front()); known != kEscapeLetters.npos) {
      text += kEscapedCharacters[known];
    } else if (m_rest.front() == '/') {
      text += '/';
    }
    // Takes a whole character, not a byte: the leftover trailing bytes of a longer one would make
    // the next run malformed. An unknown escape thus vanishes without adding anything.
    TakeCodePoint(m_rest);
    return true;
  }

  std::optional<char32_t> TakeUnit() {
    constexpr std::size_t kDigits = 4;
    if (!Take("\\u") || m_rest.size() < kDigits) return std::nullopt;
    unsigned unit = 0;
    const char* end = m_rest.data() + kDigits;
    // Conversion stops at the first character that is no hex digit, so "12g4" ends short and is
    // refused, as are signs and a "0x" prefix.
    if (std::from_chars(m_rest.data(), end, unit, 16).ptr != end) return std::nullopt;
    m_rest.remove_prefix(kDigits);
    return unit;
  }

  char32_t CompletePair(char32_t high) {
    // Tries on a copy. If no low half follows, the copy is dropped and ReadEscape meets the next
    // escape afresh.
    Reader ahead = *this;
    const std::optional<char32_t> low = ahead.TakeUnit();
    if (!low || !IsLowSurrogate(*low)) return high;
    *this = ahead;
    // 0xd83d and 0xde00 give 0x10000 + (0x3d << 10 | 0x200) = 0x1f600.
    return 0x10000 + ((high & 0x3ff) << 10 | (*low & 0x3ff));
  }

  std::optional<double> parseNumber() {
    eatWhitespace();
    // Takes every character that can occur in a number, so "1-2" reaches ParseNumber as one run
    // and not as two values.
    const std::string_view run = m_rest.substr(0, m_rest.find_first_not_of("0123456789+-.eE"));
    m_rest.remove_prefix(run.size());
    return ParseNumber<double>(run);
  }

  std::string_view m_rest;
};

void serializeValue(const JsonValue& value, std::string& out);

void serializeString(std::string_view text, std::string& out) {
  out += '"';
  while (!text.empty()) {
    const auto code = static_cast<unsigned>(TakeCodePoint(text));
    // Only ASCII is looked up, since the cast keeps the low byte alone: U+0122 would turn into
    // 0x22, the quote.
    const std::size_t escape = code < 0x80 ? kEscapedCharacters.find(static_cast<char>(code)) : text.npos;
    if (escape != text.npos) {
      out += {'\\', kEscapeLetters[escape]};
    } else if (code >= ' ' && code <= '~') {
      out += static_cast<char>(code);
    } else if (code < 0x10000) {
      out += fmt::format("\\u{:04x}", code);
    } else {
      // Splits a code beyond 16 bits into a pair: 0x1f600 becomes d83d and de00.
      out += fmt::format("\\u{:04x}\\u{:04x}", 0xd800 + ((code - 0x10000) >> 10), 0xdc00 + (code & 0x3ff));
    }
  }
  out += '"';
}

void serializeNumber(double number, std::string& out) {
  if (std::isnan(number)) {
    out += "NaN";
  } else if (std::isinf(number)) {
    out += number < 0 ? "-Infinity" : "Infinity";
  } else {
    // The test for zero also turns -0 into "0". Fifteen digits hide rounding noise, so 0.1 + 0.2
    // is written as 0.3, and whole numbers of up to 15 digits stay exact.
    out += number == 0 ? "0" : fmt::format("{:.15G}", number);
  }
}

void serializeObject(const JsonObject& object, std::string& out) {
  out += '{';
  for (const char* separator = ""; const auto& [name, value] : object.Members()) {
    // The exchange yields nothing the first time and ", " from then on, giving {"a":1, "b":2}.
    out += std::exchange(separator, ", ");
    serializeString(name, out);
    out += ':';
    serializeValue(value, out);
  }
  out += '}';
}

void serializeArray(const JsonList& list, std::string& out) {
  out += '[';
  for (const char* separator = ""; const JsonValue& value : list) {
    out += std::exchange(separator, ", ");
    serializeValue(value, out);
  }
  out += ']';
}

void serializeValue(const JsonValue& value, std::string& out) {
  if (const std::string* text = value.AsString()) return serializeString(*text, out);
  if (const double* number = value.AsNumber()) return serializeNumber(*number, out);
  if (const JsonObject* object = value.AsObject()) return serializeObject(*object, out);
  if (const JsonList* list = value.AsList()) return serializeArray(*list, out);
  // Only null and booleans get this far, so AsBool is not null when it is dereferenced.
  out += value.IsNull() ? "null" : *value.AsBool() ? "true" : "false";
}

}  // namespace

// Searches all members, which keeps names unique; Find relies on that when it stops at the first
// match.
void JsonObject::Set(std::string name, JsonValue value) {
  const auto known = std::ranges::find(m_members, name, &Member::first);
  if (known != m_members.end()) {
    known->second = std::move(value);
  } else {
    m_members.emplace_back(std::move(name), std::move(value));
  }
}

// The pointer leads into m_members, so a later Set that adds a member can leave it dangling.
const JsonValue* JsonObject::Find(std::string_view name) const {
  const auto found = std::ranges::find(m_members, name, &Member::first);
  return found != m_members.end() ? &found->second : nullptr;
}

std::string JsonValue::ToText() const {
  if (const std::string* text = AsString()) return *text;
  if (const bool* flag = AsBool()) return *flag ? "True" : "False";
  // A number loses its fraction if it has none, so 2.0 gives "2". Texts inside a list or object
  // keep their quotes.
  return IsNull() ? "" : QyrJSON::jsonEncode(*this);
}

// A malformed text and the text "null" give the same result.
JsonValue QyrJSON::jsonDecode(std::string_view text) { return Reader(text).parseValue(0).value_or(nullptr); }

std::optional<JsonObject> QyrJSON::dictionaryFromJson(std::string_view text) {
  const JsonValue value = jsonDecode(text);
  // Copies the object out, because the decoded value ends with this call.
  return value.AsObject() ? std::optional(*value.AsObject()) : std::nullopt;
}

std::string QyrJSON::jsonEncode(const JsonValue& value) {
  std::string out;
  out.reserve(kStartCapacity);
  serializeValue(value, out);
  return out;
}

}  // namespace vantora
