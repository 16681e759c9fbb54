#pragma once

#include "bake/job.h"
#include "bake/levels/layout.h"
#include "engine/render/image.h"

namespace vantora::bake {

/// The picture that covers a level's ground. A brush returns the colour to lay on a point, with alpha as its cover.
class Canvas {
 public:
  /// A canvas that only `pretends` takes every stroke and lays none, for when the painting is known already but what
  /// painting it reads and names must still happen.
  Canvas(const Grid& grid, int texels_per_cell, bool pretends = false);

  const Image& Pixels() const { return m_image; }
  Vec2 ToPixels(Vec2 point) const { return (point - m_grid.origin) * m_density; }
  Vec2 ToPoint(int x, int y) const { return m_grid.origin + (Vec2(x, y) + 0.5f) / m_density; }
  /// How much of a texel lies inside an edge that is `distance` away, negative inside.
  float Cover(float distance) const { return Clamp01(0.5f - distance * m_density); }
  /// Quick noise of -1..1 for brush strokes, with about one feature to a unit.
  static float Grain(Vec2 point);

  /// `brush(point, distance)` wherever the area's distance is below `reach`, on several threads.
  template <class Brush>
  void Fill(const Field& area, float reach, Brush brush) {
    if (m_pretends) return;
    ParallelFor(m_grid.rows, [&](int row) {
      for (int column = 0; column < m_grid.columns; ++column) {
        if (std::min({area(column, row), area(column + 1, row), area(column, row + 1), area(column + 1, row + 1)}) >
            reach)
          continue;
        for (int y = row * m_per_cell; y < (row + 1) * m_per_cell; ++y) {
          const float up = (y - row * m_per_cell + 0.5f) / m_per_cell;
          const float left = Lerp(area(column, row), area(column, row + 1), up);
          const float right = Lerp(area(column + 1, row), area(column + 1, row + 1), up);
          for (int i = 0, x = column * m_per_cell; i < m_per_cell; ++i, ++x) {
            Lay(x, y, brush(ToPoint(x, y), Lerp(left, right, (i + 0.5f) / m_per_cell)));
          }
        }
      }
    });
  }

  /// Texel rows from `first` to `last`.
  struct Rows {
    int first = 0;
    int last = std::numeric_limits<int>::max();
  };

  /// Calls `paint(rows)` for bands of rows that together cover the canvas, on several threads. Strokes that keep to
  /// the rows they are given lay each texel as they would alone, in the same order, but many at a time.
  void InBands(const std::function<void(Rows)>& paint) const;

  /// `brush(point, place)` over four corners; `place` is interpolated from the corners' `places`.
  template <class Brush>
  void FillQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& places, Brush brush, Rows rows = {}) {
    if (m_pretends) return;
    for (const int i : {1, 2}) {
      Rasterize(
          ToPixels(corners[0]), ToPixels(corners[i]), ToPixels(corners[i + 1]), m_image.width, m_image.height,
          [&](int x, int y, Vec3 weights) {
            Lay(x, y, brush(ToPoint(x, y), places[0] * weights.x + places[i] * weights.y + places[i + 1] * weights.z));
          },
          rows.first, rows.last);
    }
  }

  /// `brush(point, across, along, half_width)` on a path and `margin` to each side of it.
  template <class Brush>
  void Stroke(const Path& path, float margin, Brush brush, Rows rows = {}) {
    for (std::size_t i = 1; i < path.points.size(); ++i) {
      const Path::Point &a = path.points[i - 1], &b = path.points[i];
      const float reach = std::max(a.half_width, b.half_width) + margin;
      const Vec2 from = path.Side(i - 1) * reach, to = path.Side(i) * reach;
      FillQuad(
          {a.at - from, a.at + from, b.at + to, b.at - to},
          {{{-reach, a.distance}, {reach, a.distance}, {reach, b.distance}, {-reach, b.distance}}},
          [&](Vec2 point, Vec2 place) {
            return brush(point, std::abs(place.x), place.y, (a.half_width + b.half_width) / 2);
          },
          rows);
    }
  }

  /// Multiplies each texel by `tint(x, y)`, on several threads.
  template <class Tint>
  void Multiply(Tint tint) {
    if (m_pretends) return;
    ParallelFor(m_image.height, [&](int y) {
      for (int x = 0; x < m_image.width; ++x) m_image.At(x, y) = m_image.At(x, y).ToColor() * tint(x, y);
    });
  }

 private:
  void Lay(int x, int y, Color color) {
    if (color.a > 0) m_image.At(x, y) = Lerp(m_image.At(x, y).ToColor(), color, color.a).WithAlpha(1);
  }

  Grid m_grid;
  int m_per_cell;
  float m_density;
  bool m_pretends;
  Image m_image;
};

}  // namespace vantora::bake
