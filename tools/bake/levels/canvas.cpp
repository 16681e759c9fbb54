/*
 * Sets up the ground picture, splits its rows into bands for threads, and serves brush noise from
 * a repeating tile made on first use. A pretending canvas has an empty image, so painting must
 * stop before it touches a texel.
 */
#include "bake/levels/canvas.h"

#include <thread>

#include "bake/pictures/noise.h"

namespace vantora::bake {
namespace {

constexpr int kGrainSide = 512;
constexpr int kGrainFeatures = 32;

std::vector<float> MakeGrain() {
  std::vector<float> grain;
  for (int i = 0; i < kGrainSide * kGrainSide; ++i) {
    const Vec2 point = Vec2(i % kGrainSide, i / kGrainSide) * float(kGrainFeatures) / float(kGrainSide);
    grain.push_back(Clamp(2.6f * (FractalNoise(point, 1, 4, kGrainFeatures) - 0.5f), -1, 1));
  }
  return grain;
}

}  // namespace

Canvas::Canvas(const Grid& grid, int texels_per_cell, bool pretends)
    : m_grid(grid),
      m_per_cell(texels_per_cell),
      m_density(texels_per_cell / Grid::kCell),
      m_pretends(pretends),
      m_image(pretends ? 0 : grid.columns * texels_per_cell, pretends ? 0 : grid.rows * texels_per_cell,
              Color{0.42f, 0.52f, 0.27f}) {}

void Canvas::InBands(const std::function<void(Rows)>& paint) const {
  if (m_pretends) return;
  constexpr int kBandsPerThread = 4;  // As some bands have much more to paint than others.
  const int bands = std::max(1u, std::thread::hardware_concurrency()) * kBandsPerThread;
  // Rounded up so that the bands reach the last row. With 100 rows in 32 bands each gets 4, and
  // bands from index 25 on lie past the image, so `paint` must cope with such rows.
  const int rows = (m_image.height + bands - 1) / bands;
  ParallelFor(bands, [&](int band) { paint({band * rows, (band + 1) * rows - 1}); });
}

float Canvas::Grain(Vec2 point) {
  static const std::vector<float> kGrain = MakeGrain();
  // A whole number of tiles, so the shift leaves the pattern unchanged. At 16 samples to a unit,
  // it keeps coordinates above -2048 positive.
  constexpr float kKeepPositive = 64 * kGrainSide;
  point = point * float(kGrainSide / kGrainFeatures) + kKeepPositive;
  const int x = ToInt(point.x), y = ToInt(point.y);
  const auto row = [&](int at) {
    const float* const values = &kGrain[(at & (kGrainSide - 1)) * kGrainSide];
    return LerpUnclamped(values[x & (kGrainSide - 1)], values[(x + 1) & (kGrainSide - 1)], point.x - x);
  };
  return LerpUnclamped(row(y), row(y + 1), point.y - y);
}

}  // namespace vantora::bake
