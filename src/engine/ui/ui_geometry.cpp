/*
 * Computes boxes, textured quads and convex outlines for drawing. A quad becomes a polygon, is cut
 * by one or more lines and is appended to a list as quads again; each Cut works on the corners
 * that the previous one left.
 */
#include "engine/ui/ui_geometry.h"

namespace vantora {

UIBox UIBox::Transformed(const Mat4& matrix) const {
  const Vec2 center(TransformPoint(matrix, Vec3(Center(), 0)));
  const Vec2 half = Size() * 0.5f;
  // Absolute values keep the reach positive under rotation: a half size of (2, 1) turned by 90
  // degrees reaches (1, 2).
  const Vec2 reach = glm::abs(Vec2(matrix[0]) * half.x) + glm::abs(Vec2(matrix[1]) * half.y);
  return {center - reach, center + reach};
}

UIQuad MakeQuad(const UIBox& place, const UIBox& uv, Color color) {
  return {{{place.low, uv.low, color},
           {{place.low.x, place.high.y}, {uv.low.x, uv.high.y}, color},
           {place.high, uv.high, color},
           {{place.high.x, place.low.y}, {uv.high.x, uv.low.y}, color}}};
}

UIPolygon::UIPolygon(const UIQuad& quad) { std::ranges::copy(quad, m_corners.begin()); }

void UIPolygon::Cut(Vec2 point, Vec2 normal) {
  const auto corners = m_corners;
  const int count = std::exchange(m_count, 0);
  const auto keep = [this](const UIVertex& corner) {
    if (m_count < std::ssize(m_corners)) m_corners[m_count++] = corner;
  };
  for (int i = 0; i < count; ++i) {
    const UIVertex& from = corners[i];
    const UIVertex& to = corners[(i + 1) % count];
    const float from_side = Dot(from.position - point, normal);
    const float to_side = Dot(to.position - point, normal);
    if (from_side >= 0) keep(from);
    // Strictly negative, so a corner on the line is kept above without a second copy here. Sides
    // of 3 and -1 give t = 0.75.
    if (from_side * to_side < 0) {
      const float t = from_side / (from_side - to_side);
      keep({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), Lerp(from.color, to.color, t)});
    }
  }
}

void UIPolygon::Cut(const UIBox& box) {
  Cut(box.low, {1, 0});
  Cut(box.low, {0, 1});
  Cut(box.high, {-1, 0});
  Cut(box.high, {0, -1});
}

void UIPolygon::AppendTo(std::vector<UIQuad>& quads) const {
  // Five corners give the quads 0 1 2 3 and 0 3 4 4, the last folded to a triangle. Fewer than
  // three give none.
  for (int i = 1; i + 1 < m_count; i += 2) {
    quads.push_back({m_corners[0], m_corners[i], m_corners[i + 1], m_corners[std::min(i + 2, m_count - 1)]});
  }
}

}  // namespace vantora
