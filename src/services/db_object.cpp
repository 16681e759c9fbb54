/*
 * Turns column values into text and looks columns up in a row without ever adding one.
 */
#include "services/db_object.h"

#include <fmt/format.h>

#include "engine/platform/calendar.h"

namespace vantora {

// Widening 0.1f directly would give about 0.100000001, so the value goes through its text; if that
// does not parse, plain widening is used.
DBValue::DBValue(float value) : m_value(ParseNumber<double>(fmt::to_string(value)).value_or(value)) {}

std::string DBValue::ToString() const {
  if (const auto* flag = As<bool>()) return *flag ? "True" : "False";
  if (const auto* integer = As<std::int64_t>()) return fmt::to_string(*integer);
  if (const auto* real = As<double>()) return fmt::to_string(*real);
  if (const auto* text = As<std::string>()) return *text;
  if (const auto* time = As<UtcTime>()) return FormatTime(*time);
  if (const auto* reference = As<RowReference>()) return reference->id;
  return {};
}

const DBValue& DBObject::Value(std::string_view column) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const DBValue kNone;
  const auto entry = find(column);
  return entry == end() ? kNone : entry->second;
}

// Null if the column is missing, holds no reference, or its reference came without the row.
const DBObject* DBObject::Included(std::string_view column) const {
  const auto* reference = Value(column).As<RowReference>();
  return reference ? reference->row.get() : nullptr;
}

}  // namespace vantora
