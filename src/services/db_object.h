#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/text.h"
#include "engine/math/scalar.h"
#include "engine/world/clock.h"

namespace vantora {

class DBObject;

// The entries of a row that the object store keeps itself.
inline constexpr char kObjectId[] = "objectId";
inline constexpr char kCreatedAt[] = "createdAt";
inline constexpr char kUpdatedAt[] = "updatedAt";

using Bytes = std::vector<std::uint8_t>;

/// A number that came from the store or was kept from it, read through its text as every reader of those does: "12"
/// counts, and 2.5 is no integer. Anyone may write a number wider than the game keeps, so one beyond the range of `T`
/// reads as the nearest that `T` holds, never as a failure whose default would then be stored over it, nor as a
/// wrapped value. Not-a-number is no number.
template <class T>
requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)std::optional<T> StoredNumber(std::string_view text) {
  const std::optional<T> exact = ParseNumber<T>(text);
  if constexpr (std::is_integral_v<T>) {
    if (exact) return exact;
  } else {
    if (exact && std::isfinite(*exact)) return exact;
  }
  const std::optional<double> real = ParseNumber<double>(text);
  if (!real || std::isnan(*real)) return std::nullopt;
  if constexpr (std::is_integral_v<T>) {
    return *real == std::trunc(*real) ? std::optional(ToInt<T>(*real)) : std::nullopt;
  } else {
    constexpr double kMost = std::numeric_limits<T>::max();
    return static_cast<T>(std::clamp(*real, -kMost, kMost));
  }
}

/// A column's pointer to a row of another class.
struct RowReference {
  bool operator==(const RowReference& other) const { return class_name == other.class_name && id == other.id; }

  std::string class_name;
  std::string id;
  std::shared_ptr<const DBObject> row;  ///< The row itself, where a query included it and it still exists.
};

/// The value of a column: none, a flag, a number, a text, bytes, a time or a reference. The store gives a whole number
/// back as an integer, whichever way it was written.
class DBValue {
 public:
  using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, UtcTime, RowReference>;

  DBValue() = default;
  DBValue(bool value) : m_value(value) {}
  DBValue(int value) : m_value(std::int64_t{value}) {}
  DBValue(std::int64_t value) : m_value(value) {}
  /// Becomes the double with the same shortest digits, so 0.1f reads "0.1".
  DBValue(float value);
  DBValue(double value) : m_value(value) {}
  DBValue(const char* value) : m_value(std::string(value)) {}
  DBValue(std::string_view value) : m_value(std::string(value)) {}
  DBValue(std::string value) : m_value(std::move(value)) {}
  DBValue(Bytes value) : m_value(std::move(value)) {}
  DBValue(UtcTime value) : m_value(value) {}
  DBValue(RowReference value) : m_value(std::move(value)) {}

  bool operator==(const DBValue&) const = default;

  bool IsNone() const { return m_value.index() == 0; }
  /// Null if it is of another kind.
  template <class Kind>
  const Kind* As() const {
    return std::get_if<Kind>(&m_value);
  }
  const Variant& Held() const { return m_value; }

  /// "True", "12", "2.5", a time as `FormatTime` writes it, a reference's id; empty for none and for bytes.
  std::string ToString() const;

 private:
  Variant m_value;
};

/// One row of the object store, by column name.
class DBObject : public std::map<std::string, DBValue, std::less<>> {
 public:
  using map::map;

  /// None when the column is missing.
  const DBValue& Value(std::string_view column) const;
  /// The column is there and is not none.
  bool Has(std::string_view column) const { return !Value(column).IsNone(); }
  std::string Text(std::string_view column) const { return Value(column).ToString(); }
  /// Read as `StoredNumber` reads it.
  template <class T>
  std::optional<T> Number(std::string_view column) const {
    return StoredNumber<T>(Text(column));
  }
  /// The row that came with a reference column, or null.
  const DBObject* Included(std::string_view column) const;
};

}  // namespace vantora
