#pragma once

#include <cstdint>

namespace vantora {

/// How often this thread has called `operator new`, aligned or not. Linking allocation_counter.cpp is what makes it
/// count; under the address sanitizer, which has its own `operator new`, it stays 0.
std::uint64_t AllocationCount();

}  // namespace vantora
