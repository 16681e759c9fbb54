#include "engine/render/noise_texture.h"

#include "engine/math/random.h"

namespace vantora {
namespace {

constexpr int kSide = 128;
constexpr int kWaves = 40;
constexpr int kMostCycles = 10;

/// A sum of waves that each fit a whole number of times, so it has no seam and shows no grid.
std::vector<float> SumOfWaves(RandomSource& random) {
  std::vector<float> sum(kSide * kSide);
  float power = 0;
  for (int wave = 0; wave < kWaves; ++wave) {
    const Vec2 cycles = glm::round(Normalized(random.InsideUnitCircle()) * random.Real(2, kMostCycles));
    const float phase = random.Value();
    const float height = 1 / std::max(Length(cycles), 1.f);
    power += Square(height) / 2;
    for (int i = 0; i < kSide * kSide; ++i) {
      sum[i] += height * std::sin(2 * kPi * (phase + Dot(cycles, Vec2(i % kSide, i / kSide)) / kSide));
    }
  }
  // Two and a half deviations either way fill 0..1.
  for (float& value : sum) value = 0.5f + value / (5 * std::sqrt(power));
  return sum;
}

Ref<Texture> MakeNoise() {
  RandomSource random;
  const std::vector<float> channels[] = {SumOfWaves(random), SumOfWaves(random), SumOfWaves(random),
                                         SumOfWaves(random)};
  Image image(kSide, kSide);
  for (int i = 0; i < kSide * kSide; ++i)
    image.pixels[i] = Color{channels[0][i], channels[1][i], channels[2][i], channels[3][i]};
  const Ref<Texture> texture = Resources::Make<Texture>("Noise", std::move(image));
  texture->wrap = TextureWrap::Repeat;
  return texture;
}

}  // namespace

Ref<Texture> NoiseTexture() {
  // Made again once the assets have gone (`ClassState`).
  static Ref<Texture> texture;
  if (!texture) texture = MakeNoise();
  return texture;
}

}  // namespace vantora
