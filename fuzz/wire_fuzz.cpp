#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "services/wire_format.h"

// A request that reaches the server, or an answer that reaches the game, from anyone: it is read or refused with an
// exception, and what is read is written and read again without harm.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)vantora::ReadRequest(vantora::WriteRequest(vantora::ReadRequest(text)));
  } catch (const std::exception&) {
  }
  try {
    (void)vantora::ReadAnswer(vantora::WriteAnswer(vantora::ReadAnswer(text)));
  } catch (const std::exception&) {
  }
  return 0;
}
