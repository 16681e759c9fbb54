#include "drive/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t s_allocations = 0;

}  // namespace

std::uint64_t vantora::AllocationCount() { return s_allocations; }

#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
  ++s_allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif
