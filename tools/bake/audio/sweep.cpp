/*
 * Works out a frequency for each frame by drawing a curve through the points' base-2 logarithms; a
 * plain number becomes one point.
 */
#include "bake/audio/sweep.h"

#include "engine/math/curve.h"

namespace vantora::bake {

Samples ReadSweep(const Recipe& recipe, int frames) {
  constexpr float kHighest = 20000;
  std::vector<Vec2> points = recipe.IsList() ? recipe.Points(1) : std::vector{Vec2(0, recipe.Number())};
  for (Vec2& point : points) {
    if (point.y <= 0 || point.y > kHighest) recipe.Fail("a frequency must be above 0 and at most 20000");
    // In octaves, the middle between 200 and 800 hertz is 400.
    point.y = std::log2(point.y);
  }
  const Curve octaves = Curve::Through(points);
  Samples hertz(frames);
  for (int i = 0; i < frames; ++i) hertz[i] = std::exp2(octaves.Evaluate(static_cast<float>(i) / kSampleRate));
  return hertz;
}

}  // namespace vantora::bake
