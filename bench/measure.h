#pragma once

#include <benchmark/benchmark.h>

#include "drive/allocation_counter.h"
#include "engine/world/frame.h"

namespace vantora {

/// Times `round`, which handles `items` things, once it is warm. Then clears the scene.
template <class Round>
void Measure(benchmark::State& state, int items, Round round) {
  for (int i = 0; i < 100; ++i) round();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = AllocationCount();
    round();
    allocations += AllocationCount() - before;
  }
  state.SetItemsProcessed(state.iterations() * items);
  state.counters["allocations"] = static_cast<double>(allocations);
  Frame::Shutdown();
}

}  // namespace vantora
