/*
 * Reads an enumeration from an argument, as a number or by its name in the table; any other kind
 * throws.
 */
#include "engine/world/message.h"

namespace vantora {

void Argument::ThrowMismatch() { throw std::runtime_error("the argument is missing or of the wrong kind"); }

std::int64_t Argument::EnumValue(const EnumTable& table) const {
  if (m_kind != Kind::kText) return ToInt<std::int64_t>(Number());
  const auto value = table.ValueOf(m_text);
  if (!value) ThrowMismatch();
  return *value;
}

}  // namespace vantora
