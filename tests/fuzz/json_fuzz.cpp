#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/core/qyr_json.h"

// Any text decodes without harm. What is written reads back, and after one more round it no longer changes: the first
// round may merge names that differed only in bytes that are not UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantora::QyrJSON;
  const vantora::JsonValue value = QyrJSON::jsonDecode({reinterpret_cast<const char*>(data), size});
  (void)value.ToText();
  if (value.IsNull()) return 0;
  const vantora::JsonValue again = QyrJSON::jsonDecode(QyrJSON::jsonEncode(value));
  if (again.IsNull()) __builtin_trap();
  const std::string settled = QyrJSON::jsonEncode(again);
  if (QyrJSON::jsonEncode(QyrJSON::jsonDecode(settled)) != settled) __builtin_trap();
  return 0;
}
