/*
 * Builds an enumeration's name table from the text of its declaration, then searches it in either
 * direction. The constructor works out each written value through `Evaluate`, which may look up
 * entries stored before it, so they go in as declared. Entry names are views into that text, which
 * must outlive the table.
 */
#include "engine/base/enum.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/base/text.h"

namespace vantora {

EnumTable::EnumTable(std::string_view name, std::string_view declaration) : m_name(name) {
  std::int64_t next = 0;
  for (std::string_view item : Split(declaration, ',')) {
    if (Trim(item).empty()) continue;
    const std::size_t equals = item.find('=');
    const std::int64_t value = equals == item.npos ? next : Evaluate(Trim(item.substr(equals + 1)));
    m_entries.push_back({Trim(item.substr(0, equals)), value});
    // Added as unsigned, since one more than the largest signed value would be undefined.
    next = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + 1);
  }
}

std::int64_t EnumTable::Evaluate(std::string_view expression) const {
  if (const auto earlier = ValueOf(expression)) return *earlier;
  if (const std::size_t shift = expression.find("<<"); shift != expression.npos) {
    return Evaluate(Trim(expression.substr(0, shift))) << Evaluate(Trim(expression.substr(shift + 2)));
  }
  const std::string literal = ReplaceAll(expression, "'", "");
  char* suffix = nullptr;
  // Base 0 reads 0x400 as hexadecimal and a leading 0 as octal; -1 wraps round and the cast brings
  // it back.
  const auto value = static_cast<std::int64_t>(std::strtoull(literal.c_str(), &suffix, 0));
  if (std::string_view(suffix).find_first_not_of("uUlL") != std::string_view::npos) {
    throw std::logic_error(std::string(m_name) + ": cannot read the value " + literal);
  }
  return value;
}

std::string EnumTable::NameOf(std::int64_t value) const {
  // Where two names share a value, the one declared first is given.
  for (const Entry& entry : m_entries) {
    if (entry.value == value) return std::string(entry.name);
  }
  return std::to_string(value);
}

std::optional<std::int64_t> EnumTable::ValueOf(std::string_view name) const {
  for (const Entry& entry : m_entries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

}  // namespace vantora
