#pragma once

#include <vector>

#include "bake/job.h"
#include "engine/math/vector.h"

// On the ground a `Vec2` is (x, z).

namespace vantora::bake {

inline Vec2 OnMap(Vec3 point) { return {point.x, point.z}; }

/// A rectangle of ground, divided into square cells.
struct Grid {
  static constexpr float kCell = 4;

  Vec2 Point(int column, int row) const { return origin + Vec2(column, row) * kCell; }
  Vec2 End() const { return Point(columns, rows); }

  Vec2 origin;
  int columns = 0;
  int rows = 0;
};

/// A number at each corner of a grid's cells.
class Field {
 public:
  Field() = default;
  Field(const Grid& grid, float fill) : m_grid(grid), m_values((grid.columns + 1) * (grid.rows + 1), fill) {}

  const Grid& GetGrid() const { return m_grid; }
  float& operator()(int column, int row) { return m_values[row * (m_grid.columns + 1) + column]; }
  float operator()(int column, int row) const { return m_values[row * (m_grid.columns + 1) + column]; }

  /// Interpolated; beyond the grid, as at its edge.
  float At(Vec2 point) const {
    const Vec2 cells = (point - m_grid.origin) / Grid::kCell;
    const int column = Clamp(ToInt(cells.x), 0, m_grid.columns - 1), row = Clamp(ToInt(cells.y), 0, m_grid.rows - 1);
    const auto across = [&](int at) { return Lerp((*this)(column, at), (*this)(column + 1, at), cells.x - column); };
    return Lerp(across(row), across(row + 1), cells.y - row);
  }
  Vec2 Gradient(Vec2 point, float reach = Grid::kCell) const {
    const Vec2 x(reach, 0), z(0, reach);
    return Vec2(At(point + x) - At(point - x), At(point + z) - At(point - z)) / (2 * reach);
  }

  /// Replaces each value between two corners with `change(point, value)`. A large stretch is shared out among
  /// threads by rows, so `change` must depend on nothing but its arguments and what it only reads.
  template <class Change>
  void Update(Vec2 low, Vec2 high, Change change) {
    constexpr int kValuesForThreads = 1 << 15;  // Below this, starting the threads costs more than they save.
    low = (low - m_grid.origin) / Grid::kCell, high = (high - m_grid.origin) / Grid::kCell;
    const int left = std::max(0, FloorToInt(low.x)), right = std::min(m_grid.columns, CeilToInt(high.x));
    const int first = std::max(0, FloorToInt(low.y)), last = std::min(m_grid.rows, CeilToInt(high.y));
    const auto update_row = [&](int row) {
      for (int column = left; column <= right; ++column) {
        (*this)(column, row) = change(m_grid.Point(column, row), (*this)(column, row));
      }
    };
    if ((last - first + 1) * (right - left + 1) < kValuesForThreads) {
      for (int row = first; row <= last; ++row) update_row(row);
    } else {
      ParallelFor(last - first + 1, [&](int i) { update_row(first + i); });
    }
  }
  template <class Change>
  void Update(Change change) {
    Update(m_grid.origin, m_grid.End(), change);
  }

 private:
  Grid m_grid;
  std::vector<float> m_values;
};

}  // namespace vantora::bake
