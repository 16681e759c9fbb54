#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/math/geometry.h"

namespace vantora {

/// A point of a rectangle. Rows run from the top.
VANTORA_ENUM(UIPivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

/// From (0, 0) at the bottom left to (1, 1) at the top right.
inline Vec2 FractionOf(UIPivot pivot) { return {Ordinal(pivot) % 3 * 0.5f, 1 - Ordinal(pivot) / 3 * 0.5f}; }

/// What an anchor holds in place: an edge of the widget, or its middle along one axis.
enum class UISide { kLeft, kBottom, kRight, kTop, kMiddleX, kMiddleY };

/// A place along one axis of the target: a fraction of it from its left or bottom, plus so many units.
struct UIAnchor {
  float relative = 0;
  float absolute = 0;
};

/// How a widget follows its target. An axis with both edges held is stretched; one with nothing held is left alone.
struct UIAnchors {
  /// Reads text such as "left 16 right 16 top 10%+8" (docs/interface.md). Nothing if it is malformed.
  static std::optional<UIAnchors> Parse(std::string_view text);

  std::optional<UIAnchor>& operator[](UISide side) { return sides[Ordinal(side)]; }
  const std::optional<UIAnchor>& operator[](UISide side) const { return sides[Ordinal(side)]; }
  /// Axis 0 is x and 1 is y.
  bool Holds(int axis) const { return sides[axis] || sides[2 + axis] || sides[4 + axis]; }
  bool Stretches(int axis) const { return sides[axis] && sides[2 + axis]; }

  std::array<std::optional<UIAnchor>, 6> sides;
  bool to_screen = false;
};

}  // namespace vantora
