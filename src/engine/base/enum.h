#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares an `enum class` together with its name table, at namespace scope:
///
///     VANTORA_ENUM(eDifficulty, EASY, MEDIUM, HARD);
///     VANTORA_ENUM_OF(EventFlag, std::int64_t, EF_NONE = 0, EF_MAIN = 0x400, EF_LATE = 1LL << 40);
///
/// A value is a literal, a literal shifted left, or an earlier name.
#define VANTORA_ENUM(Name, ...) VANTORA_ENUM_OF(Name, int, __VA_ARGS__)
#define VANTORA_ENUM_OF(Name, Underlying, ...)                    \
  enum class Name : Underlying { __VA_ARGS__ };                   \
  inline const ::vantora::EnumTable& EnumTableOf(Name) {          \
    static const ::vantora::EnumTable table(#Name, #__VA_ARGS__); \
    return table;                                                 \
  }                                                               \
  static_assert(true)

namespace vantora {

/// The names and values of one enumeration, in the order declared.
class EnumTable {
 public:
  struct Entry {
    std::string_view name;
    std::int64_t value;
  };

  EnumTable(std::string_view name, std::string_view declaration);

  std::string_view Name() const { return m_name; }
  const std::vector<Entry>& Entries() const { return m_entries; }
  std::string NameOf(std::int64_t value) const;
  std::optional<std::int64_t> ValueOf(std::string_view name) const;

 private:
  std::int64_t Evaluate(std::string_view expression) const;

  std::string_view m_name;
  std::vector<Entry> m_entries;
};

template <class E>
concept NamedEnum = requires(E value) {
  EnumTableOf(value);
};

/// The value's name, or its number as text when it has none.
template <NamedEnum E>
std::string NameOf(E value) {
  return EnumTableOf(value).NameOf(static_cast<std::int64_t>(value));
}

/// The value with exactly this name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
  const auto value = EnumTableOf(E{}).ValueOf(name);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> ValuesOf() {
  std::vector<E> values;
  for (const auto& entry : EnumTableOf(E{}).Entries()) values.push_back(static_cast<E>(entry.value));
  return values;
}

/// The number behind a value, for indexing and saving.
template <class E>
requires std::is_enum_v<E>
constexpr auto Ordinal(E value) { return static_cast<std::underlying_type_t<E>>(value); }

}  // namespace vantora
