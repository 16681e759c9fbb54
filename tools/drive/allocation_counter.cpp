/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * bump a per-thread counter; the default array and nothrow forms forward to these, so they count
 * too.
 */
#include "drive/allocation_counter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t s_allocations = 0;

}  // namespace

std::uint64_t vantora::AllocationCount() { return s_allocations; }

#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
  ++s_allocations;
  // malloc(0) may return null, which would pass for running out of memory, so an empty request
  // takes one byte.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  ++s_allocations;
  // With an alignment of 16, a size of 20 is rounded up to (20 + 15) / 16 * 16 = 32.
  const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  // The size must be a multiple of the alignment.
  if (void* memory = std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
#endif
