#pragma once

#include <cstddef>

namespace vantora {

/// Where the physics library takes its memory from, in place of its own `malloc`: through `operator new`, so that
/// whatever counts or checks the program's allocations sees the library's too. The engine installs it before any other
/// object is made, and the library then takes every block through it.
///
/// The library's objects come in few sizes, and a flight makes and ends many of them: bodies and their shapes, the
/// broadphase's proxies, the nodes of the colliders' trees. So a block of up to 64 kB given back is kept with those of
/// its size, a power of two, for the next that is taken; where there is none, it takes room for several at once. None
/// is given back to the heap before the program ends. Under the address sanitizer each block is taken and given back
/// on its own, so that the sanitizer sees a use of one that has been given back.
class PhysicsMemory {
 public:
  /// A block of `size` bytes whose address is a multiple of `alignment`, a power of two. Safe on any thread.
  static void* Take(std::size_t size, int alignment);
  /// A block from `Take`, or null. Safe on any thread.
  static void Give(void* memory);

  /// Whether blocks given back are kept to be taken again.
  static constexpr bool kKeeps =
#ifdef __SANITIZE_ADDRESS__
      false;
#else
      true;
#endif
  /// Those of up to this size (with the room for a block's own size), aligned to up to 16 bytes, are kept.
  static constexpr std::size_t kLargestKept = 64 * 1024;
};

}  // namespace vantora
