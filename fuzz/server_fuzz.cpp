// The body of a request to `vantora-cloud`, answered as its HTTPS handler answers it but without the network: read,
// checked, performed on a database in memory that starts from the seed rows, and written back.
#include <chrono>
#include <memory>

#include "cloud/cloud_server.h"
#include "fuzz_world.h"
#include "services/wire_format.h"

using namespace vantora;

namespace {

/// Writes pile up in the database; now and then it starts again, so that the runs stay fast.
constexpr int kRunsPerDatabase = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<CloudHost> host;
  static int runs = 0;
  static const UtcTime start = std::chrono::sys_days(std::chrono::year(2026) / 3 / 1);
  if (size == 0) return 0;
  // The first byte moves the clock on by up to a few days, so that the seed rows are replaced now and then.
  const UtcTime now = start + std::chrono::hours(data[0] % 64);
  if (!host || runs++ % kRunsPerDatabase == 0) host = std::make_unique<CloudHost>(":memory:", VANTORA_SEED_FOLDER, now);
  const StoreAnswer answer = AnswerStoreRequest(*host, TextOf(data + 1, size - 1), now);
  ReadAnswer(WriteAnswer(answer));
  return 0;
}
