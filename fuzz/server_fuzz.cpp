// The body of a request to `vantora-cloud`, answered by the same gate that its HTTPS handler passes it to, with the
// store's size, the quotas of each address and their refusals, but without the network: read, checked, charged,
// performed on a database in memory that starts from the seed rows, and written back.
#include <chrono>
#include <memory>

#include <fmt/format.h>

#include "cloud/cloud_server.h"
#include "fuzz_world.h"
#include "services/wire_format.h"

using namespace vantora;

namespace {

/// Writes pile up in the database; now and then it starts again, so that the runs stay fast.
constexpr int kRunsPerDatabase = 2000;

/// Small enough that a run soon fills them: the whole store, and one address's writes in a day.
ServerLimits SmallLimits() {
  ServerLimits limits;
  limits.stored_bytes = std::int64_t{512} << 10;
  limits.daily_bytes = std::int64_t{256} << 10;
  return limits;
}

struct Served {
  explicit Served(UtcTime now) : host(":memory:", VANTORA_SEED_FOLDER, now), gate(host, SmallLimits()) {}

  CloudHost host;
  StoreGate gate;
};

/// Between two runs, as far as the rate of writes goes: a little of an address's allowance comes back each time.
constexpr auto kRunGap = std::chrono::milliseconds(10);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<Served> served;
  static int runs = 0;
  static const UtcTime start = std::chrono::sys_days(std::chrono::year(2026) / 3 / 1);
  static const auto steady_start = std::chrono::steady_clock::now();
  if (size == 0) return 0;
  // The first byte moves the clock on by up to a few days, so that the seed rows and the days' counts are replaced
  // now and then; its top bits pick one of four addresses.
  const UtcTime now = start + std::chrono::hours(data[0] % 64);
  const std::string address = fmt::format("127.0.0.{}", 1 + (data[0] >> 6));
  if (!served || runs++ % kRunsPerDatabase == 0) {
    served.reset();
    served = std::make_unique<Served>(now);
  }
  unsigned status = 0;
  const std::string text =
      served->gate.Answer(TextOf(data + 1, size - 1), address, now, steady_start + runs * kRunGap, status);
  // The answer counts among those not yet sent until it goes, as the HTTPS handler's does once written out.
  served->gate.Ledger().Sent(address, text.size());
  // A status that says success over a failure, or the other way round, would mislead the game.
  if ((status == 200) != ReadAnswer(text).Succeeded()) __builtin_trap();
  return 0;
}
