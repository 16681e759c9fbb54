#pragma once

#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace vantora {

/// A rectangle by its corners.
struct UIBox {
  static UIBox Around(Vec2 point) { return {point, point}; }

  Vec2 Size() const { return high - low; }
  Vec2 At(Vec2 fraction) const { return low + Size() * fraction; }
  Vec2 Center() const { return (low + high) * 0.5f; }
  bool Contains(Vec2 point) const {
    return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
  }
  bool Overlaps(const UIBox& other) const {
    return low.x < other.high.x && other.low.x < high.x && low.y < other.high.y && other.low.y < high.y;
  }
  UIBox Joined(const UIBox& other) const { return {glm::min(low, other.low), glm::max(high, other.high)}; }
  UIBox Moved(Vec2 offset) const { return {low + offset, high + offset}; }
  /// The box around this one after `matrix` has moved it.
  UIBox Transformed(const Mat4& matrix) const;
  bool operator==(const UIBox&) const = default;

  Vec2 low;
  Vec2 high;
};

struct UIVertex {
  bool operator==(const UIVertex&) const = default;

  Vec2 position;
  Vec2 uv;
  Color color;
};

/// Bottom left, top left, top right, bottom right.
using UIQuad = std::array<UIVertex, 4>;

UIQuad MakeQuad(const UIBox& place, const UIBox& uv, Color color);

/// A convex outline, for cutting quads to a panel or to the filled part of a bar or dial.
class UIPolygon {
 public:
  explicit UIPolygon(const UIQuad& quad);

  /// Keeps the side of the line through `point` that `normal` points to.
  void Cut(Vec2 point, Vec2 normal);
  void Cut(const UIBox& box);
  void AppendTo(std::vector<UIQuad>& quads) const;

 private:
  /// Each cut adds one corner at most.
  std::array<UIVertex, 12> m_corners;
  int m_count = 4;
};

}  // namespace vantora
