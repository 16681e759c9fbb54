#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/enum.h"

namespace vantora {

class JsonValue;
using JsonList = std::vector<JsonValue>;

/// Named values, in the order in which they were first set.
class JsonObject {
 public:
  using Member = std::pair<std::string, JsonValue>;

  /// A name that is already there keeps its place.
  void Set(std::string name, JsonValue value);
  /// Null when there is no such member.
  const JsonValue* Find(std::string_view name) const;
  const std::vector<Member>& Members() const { return m_members; }

 private:
  std::vector<Member> m_members;
};

/// Null, a boolean, a number, a text, a list or an object. Half a surrogate pair is held in a text as the three bytes
/// that UTF-8 would give it, so that it is written back as it was read.
class JsonValue {
 public:
  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool flag) : m_value(flag) {}
  template <class Number>
  requires std::is_arithmetic_v<Number> JsonValue(Number number) : m_value(static_cast<double>(number)) {}
  JsonValue(char character) : m_value(std::string(1, character)) {}
  JsonValue(const char* text) : m_value(std::string(text)) {}
  JsonValue(std::string text) : m_value(std::move(text)) {}
  JsonValue(JsonList list) : m_value(std::move(list)) {}
  JsonValue(JsonObject object) : m_value(std::move(object)) {}

  bool IsNull() const { return m_value.index() == 0; }
  // Each of these is null when the value is of another kind.
  const bool* AsBool() const { return std::get_if<bool>(&m_value); }
  const double* AsNumber() const { return std::get_if<double>(&m_value); }
  const std::string* AsString() const { return std::get_if<std::string>(&m_value); }
  const JsonList* AsList() const { return std::get_if<JsonList>(&m_value); }
  const JsonObject* AsObject() const { return std::get_if<JsonObject>(&m_value); }

  /// A text as it is, "True" or "False", "" for null, and anything else as JSON.
  std::string ToText() const;

 private:
  std::variant<std::monostate, bool, double, std::string, JsonList, JsonObject> m_value;
};

/// Reads and writes the JSON of saved and remote data. The reader forgives missing and repeated commas and ignores
/// whatever follows the first value; the writer has one compact form, in printable ASCII.
class QyrJSON {
 public:
  /// Lists and objects nested deeper than this fail to decode, so that remote text cannot exhaust the stack.
  static constexpr int kMaxDepth = 200;

  /// Null for a malformed text.
  static JsonValue jsonDecode(std::string_view text);
  /// Nothing unless the text holds an object.
  static std::optional<JsonObject> dictionaryFromJson(std::string_view text);
  static std::string jsonEncode(const JsonValue& value);

  /// The value with exactly this name, or else the zero value.
  template <NamedEnum E>
  static E parseEnum(std::string_view name) {
    return ParseEnum<E>(name).value_or(E{});
  }
};

}  // namespace vantora
