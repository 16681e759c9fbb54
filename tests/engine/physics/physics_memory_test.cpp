#include "engine/physics/physics_memory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "drive/allocation_counter.h"

namespace vantora {
namespace {

struct Taken {
  void* memory;
  std::size_t size;
};

/// Gives back all that it took when it ends.
struct Blocks {
  ~Blocks() {
    for (const Taken& block : taken) PhysicsMemory::Give(block.memory);
  }

  void* Take(std::size_t size, int alignment = 16) {
    void* memory = PhysicsMemory::Take(size, alignment);
    taken.push_back({memory, size});
    return memory;
  }

  std::vector<void*> Sorted() const {
    std::vector<void*> sorted;
    for (const Taken& block : taken) sorted.push_back(block.memory);
    std::ranges::sort(sorted);
    return sorted;
  }

  std::vector<Taken> taken;
};

// The library takes its blocks through the engine, and so through `operator new`: the counter sees them, and a large
// one is taken and given back on its own.
TEST(PhysicsMemoryTest, TheLibrarysBlocksAreTakenThroughTheEngine) {
  if (!PhysicsMemory::kKeeps) GTEST_SKIP() << "the counter counts nothing under the address sanitizer";
  void* small = btAlignedAlloc(200, 16);
  btAlignedFree(small);
  void* again = PhysicsMemory::Take(200, 16);
  EXPECT_EQ(again, small) << "the block that the library gave back";
  PhysicsMemory::Give(again);

  const std::uint64_t before = AllocationCount();
  void* large = btAlignedAlloc(PhysicsMemory::kLargestKept, 16);
  EXPECT_EQ(AllocationCount(), before + 1);
  btAlignedFree(large);
  large = btAlignedAlloc(PhysicsMemory::kLargestKept, 16);
  EXPECT_EQ(AllocationCount(), before + 2) << "a large block is not kept";
  btAlignedFree(large);
}

// What the library makes and ends in flight, several of each of a few sizes, reuses the blocks of the last that ended.
TEST(PhysicsMemoryTest, AWaveLikeTheLastTakesTheSameBlocksAndNothingNew) {
  if (!PhysicsMemory::kKeeps) GTEST_SKIP() << "each block is taken on its own under the address sanitizer";
  const auto wave = [](Blocks& blocks) {
    for (const std::size_t size : {1, 24, 48, 100, 700, 3000, 20000, 65000}) {
      for (int i = 0; i < 30; ++i) blocks.Take(size);
    }
  };
  std::vector<void*> first;
  {
    Blocks blocks;
    wave(blocks);
    first = blocks.Sorted();
  }
  Blocks blocks;
  blocks.taken.reserve(first.size());
  const std::uint64_t before = AllocationCount();
  wave(blocks);
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_EQ(blocks.Sorted(), first);
}

// Every block has its alignment and its whole size, apart from every other (the sanitizer sees a write past one).
TEST(PhysicsMemoryTest, BlocksAreAlignedAndApart) {
  const std::pair<std::size_t, int> cases[] = {{0, 16},     {1, 4},      {15, 8},     {16, 16},     {17, 16},
                                               {48, 16},    {1000, 16},  {4080, 16},  {4081, 16},   {200, 32},
                                               {100, 4096}, {65520, 16}, {65521, 16}, {1 << 20, 16}};
  Blocks blocks;
  for (const auto [size, alignment] : cases) {
    for (int i = 0; i < 3; ++i) {
      auto* memory = static_cast<std::byte*>(blocks.Take(size, alignment));
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % alignment, 0u) << size << " aligned to " << alignment;
      std::memset(memory, 0xab, size);
    }
  }
  std::vector<Taken> by_address = blocks.taken;
  std::ranges::sort(by_address, {}, [](const Taken& block) { return block.memory; });
  for (std::size_t i = 1; i < by_address.size(); ++i) {
    EXPECT_LE(static_cast<std::byte*>(by_address[i - 1].memory) + by_address[i - 1].size,
              static_cast<std::byte*>(by_address[i].memory));
  }
}

// Mesh shapes are made on threads of their own while the physics steps: no block is handed to two at once.
TEST(PhysicsMemoryTest, ThreadsTakingAndGivingAtOnceEachKeepTheirOwn) {
  const auto work = [](std::uint8_t mark, bool* kept) {
    std::vector<std::pair<std::uint8_t*, std::size_t>> held;
    for (int round = 0; round < 2000; ++round) {
      const std::size_t size = 16 + (round * 37 + mark * 11) % 600;
      auto* memory = static_cast<std::uint8_t*>(PhysicsMemory::Take(size, 16));
      std::memset(memory, mark, size);
      held.emplace_back(memory, size);
      if (round % 3 == 0) {
        const auto [oldest, oldest_size] = held.front();
        *kept = *kept && std::all_of(oldest, oldest + oldest_size, [&](std::uint8_t byte) { return byte == mark; });
        PhysicsMemory::Give(oldest);
        held.erase(held.begin());
      }
    }
    for (const auto [memory, size] : held) {
      *kept = *kept && std::all_of(memory, memory + size, [&](std::uint8_t byte) { return byte == mark; });
      PhysicsMemory::Give(memory);
    }
  };
  bool kept[4] = {true, true, true, true};
  std::vector<std::thread> threads;
  for (std::uint8_t mark = 0; mark < 4; ++mark) threads.emplace_back(work, mark + 1, &kept[mark]);
  for (std::thread& thread : threads) thread.join();
  for (const bool each : kept) EXPECT_TRUE(each);
}

}  // namespace
}  // namespace vantora
