#include <benchmark/benchmark.h>

#include "drive/allocation_counter.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_sprite.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

/// A frame with 500 widgets in a grid; with the argument 1, one of them changes in every frame.
void WidgetFrame(benchmark::State& state) {
  const Ref<Object> page = Object::Create("page");
  page->Add<UIGrid>()->columns = 25;
  Ref<UISprite> last;
  for (int i = 0; i < 500; ++i) {
    last = Object::Create("tile", page)->Add<UISprite>();
    last->SetSize({40, 40});
  }
  const auto frame = [&] {
    if (state.range() == 1) last->SetAlpha(last->Alpha() == 1 ? 0.5f : 1);
    Frame::Run(1.f / 60);
  };

  for (int i = 0; i < 10; ++i) frame();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = AllocationCount();
    frame();
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  Frame::Shutdown();
}
BENCHMARK(WidgetFrame)->Arg(0)->Arg(1);

}  // namespace
}  // namespace vantora
