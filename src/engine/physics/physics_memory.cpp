#include "engine/physics/physics_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <new>
#include <type_traits>

namespace vantora {
namespace {

/// Each block starts with this, in the room before the address handed out, so that `Give`, which the library calls
/// with the address alone, knows how it was taken.
struct Header {
  std::uint32_t offset;      ///< From the start of what was taken to the address handed out.
  std::uint32_t size_class;  ///< The base-2 logarithm of a kept block's size; 0 for one of its own.
};

constexpr std::size_t kHeaderRoom = 16;
static_assert(sizeof(Header) <= kHeaderRoom && kHeaderRoom >= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

constexpr int kSmallestClass = 5;  // 32 bytes, of which 16 are the header's.
constexpr int kLargestClass = std::countr_zero(PhysicsMemory::kLargestKept);
static_assert(std::has_single_bit(PhysicsMemory::kLargestKept));
/// What is taken at once for the blocks of a size that has none left.
constexpr std::size_t kBatch = 16 * 1024;

Header& HeaderOf(void* memory) { return *(static_cast<Header*>(memory) - 1); }

/// The blocks given back, by size. It is never destroyed, so that the library may still give blocks back while the
/// program's objects are destroyed at its end.
struct Kept {
  struct Block {
    Block* next;
  };

  std::mutex mutex;
  std::array<Block*, kLargestClass + 1> unused = {};
};
static_assert(std::is_trivially_destructible_v<Kept>);

constinit Kept s_kept;

/// The room is never given back, as no block is.
void Grow(Kept::Block*& first, std::size_t block_size) {
  const std::size_t count = std::max<std::size_t>(1, kBatch / block_size);
  auto* room = static_cast<std::byte*>(::operator new(count* block_size));
  for (std::size_t i = count; i-- > 0;) first = new (room + i * block_size) Kept::Block{first};
}

void* TakeAligned(std::size_t size, int alignment) { return PhysicsMemory::Take(size, alignment); }

void* TakeUnaligned(std::size_t size) { return PhysicsMemory::Take(size, kHeaderRoom); }

struct Installer {
  Installer() {
    btAlignedAllocSetCustomAligned(TakeAligned, PhysicsMemory::Give);
    btAlignedAllocSetCustom(TakeUnaligned, PhysicsMemory::Give);
  }
};

// Before every object of the program with no priority, so that no block of the library's is taken by its own
// functions and given back to these.
__attribute__((init_priority(101))) const Installer s_installer;

}  // namespace

void* PhysicsMemory::Take(std::size_t size, int alignment) {
  const std::size_t offset = std::max<std::size_t>(kHeaderRoom, static_cast<std::size_t>(alignment));
  if (kKeeps && offset == kHeaderRoom && size <= kLargestKept - kHeaderRoom) {
    const int size_class = std::max<int>(kSmallestClass, std::bit_width(size + kHeaderRoom - 1));
    std::byte* start;
    {
      const std::scoped_lock lock(s_kept.mutex);
      Kept::Block*& first = s_kept.unused[size_class];
      if (!first) Grow(first, std::size_t{1} << size_class);
      start = reinterpret_cast<std::byte*>(std::exchange(first, first->next));
    }
    void* memory = start + offset;
    HeaderOf(memory) = {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(size_class)};
    return memory;
  }
  auto* start = static_cast<std::byte*>(offset > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                                            ? ::operator new(offset + size, std::align_val_t(offset))
                                            : ::operator new(offset + size));
  void* memory = start + offset;
  HeaderOf(memory) = {static_cast<std::uint32_t>(offset), 0};
  return memory;
}

void PhysicsMemory::Give(void* memory) {
  if (!memory) return;
  const Header header = HeaderOf(memory);
  std::byte* start = static_cast<std::byte*>(memory) - header.offset;
  if (header.size_class) {
    const std::scoped_lock lock(s_kept.mutex);
    Kept::Block*& first = s_kept.unused[header.size_class];
    first = new (start) Kept::Block{first};
  } else if (header.offset > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    ::operator delete(start, std::align_val_t(header.offset));
  } else {
    ::operator delete(start);
  }
}

}  // namespace vantora
