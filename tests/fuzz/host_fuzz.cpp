#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "services/cloud_host.h"
#include "services/wire_format.h"

// Any request that the server can read is answered, or refused, without harm to the server or to its database, which
// stays in memory here and lives on from one request to the next.
namespace {
// A fixed day, so that a run can be repeated.
constexpr vantora::UtcTime kNow = std::chrono::sys_days(std::chrono::year(2026) / 6 / 1);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vantora::CloudHost host(":memory:", "", kNow);
  vantora::StoreRequest request;
  try {
    request = vantora::ReadRequest({reinterpret_cast<const char*>(data), size});
  } catch (const std::exception&) {
    return 0;
  }
  try {
    (void)vantora::WriteAnswer(host.Answer(request, kNow));
  } catch (const std::exception&) {
  }
  return 0;
}
