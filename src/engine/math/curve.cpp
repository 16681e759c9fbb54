/*
 * Evaluates curves and gradients by finding the first key later than the time and blending from
 * the one before it. The keys must be in order of time for that search.
 */
#include "engine/math/curve.h"

#include <algorithm>

namespace vantora {

Curve Curve::Through(const std::vector<Vec2>& points) {
  Curve curve;
  for (const Vec2 point : points) {
    float slope = 0;
    // A point at the same time as the last makes a step, and skipping the slope avoids dividing by
    // zero.
    if (!curve.keys.empty() && point.x > curve.keys.back().time) {
      Key& previous = curve.keys.back();
      previous.out_slope = slope = (point.y - previous.value) / (point.x - previous.time);
    }
    curve.keys.push_back({point.x, point.y, slope, 0});
  }
  return curve;
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& from = next[-1];
  if (next == keys.end()) return from.value;
  // Above zero, as `from` is not later than `time` and `next` is.
  const float span = next->time - from.time;
  const float t = (time - from.time) / span;
  // Adds the slopes to the eased blend: with both slopes 1 and `t` 0.25 it is 0.1875 * 0.5 =
  // 0.09375.
  const float bend = t * (1 - t) * (from.out_slope * (1 - t) - next->in_slope * t);
  return SmoothStep(from.value, next->value, t) + bend * span;
}

Color Gradient::Evaluate(float time) const {
  if (keys.empty()) return kWhite;
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->color;
  const Key& from = next[-1];
  return next == keys.end() ? from.color : Lerp(from.color, next->color, InverseLerp(from.time, next->time, time));
}

}  // namespace vantora
