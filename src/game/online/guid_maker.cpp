/*
 * Builds an id of three hexadecimal fields: the clock's ticks since a fixed moment in 2018, a
 * number from the device's model and language mixed with a random one, and a second random number.
 */
#include "game/online/guid_maker.h"

#include <random>

#include <fmt/format.h>

#include "engine/platform/device.h"
#include "engine/world/clock.h"
#include "engine/world/message.h"

namespace vantora {

std::string GuidMaker::GetUniqueID() {
  using namespace std::chrono;
  constexpr UtcTime kEpoch = sys_days(year(2018) / 1 / 1) + hours(8);
  constexpr int kRange = 2147483640;

  std::random_device source;
  const auto draw = [&] {
    // Negative draws wrap to the upper half of the unsigned range, so the top bit varies too.
    return static_cast<std::uint32_t>(std::uniform_int_distribution(-kRange, kRange - 1)(source));
  };
  const auto device = static_cast<std::uint32_t>(MessageName(Device::Model() + Device::SystemLanguage()).Id());
  const auto elapsed = static_cast<std::uint64_t>((Clock::UtcNow() - kEpoch).count());
  return fmt::format("{:x}-{:08x}-{:08x}", elapsed, device ^ draw(), draw());
}

}  // namespace vantora
