// Saved and remote JSON: decoding must never fail but by answering null, and whatever decodes must be written again
// into a text that decodes to the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_world.h"
#include "game/core/qyr_json.h"

using namespace vantora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = TextOf(data, size);
  const JsonValue value = QyrJSON::jsonDecode(text);
  const std::string written = QyrJSON::jsonEncode(value);
  if (QyrJSON::jsonEncode(QyrJSON::jsonDecode(written)) != written) std::abort();
  value.ToText();
  QyrJSON::dictionaryFromJson(text);
  return 0;
}
