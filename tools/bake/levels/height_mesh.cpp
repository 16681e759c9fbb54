#include "bake/levels/height_mesh.h"

namespace vantora::bake {
namespace {

using Node = glm::ivec2;

constexpr int kTile = 16;

/// Halves triangles at the middle of their long side. That point is shared by the two triangles on either side, and
/// its error includes those of all the points below it, so neighbours always agree.
class Simplifier {
 public:
  Simplifier(Field& heights, float tolerance)
      : m_heights(heights), m_errors(heights.GetGrid(), 0), m_tolerance(tolerance) {}

  Surface Run() {
    for (int depth = 2 * std::countr_zero(unsigned{kTile}) - 1; depth >= 0; --depth) {
      ForEachRoot([&](Node a, Node b, Node apex) { Measure(a, b, apex, depth); });
    }
    ForEachRoot([&](Node a, Node b, Node apex) { Emit(a, b, apex, true); });
    return std::move(m_mesh);
  }

 private:
  template <class Visit>
  void ForEachRoot(Visit visit) {
    for (int row = 0; row < m_heights.GetGrid().rows; row += kTile) {
      for (int column = 0; column < m_heights.GetGrid().columns; column += kTile) {
        const Node low(column, row), high = low + kTile;
        visit(low, high, Node(high.x, low.y));
        visit(high, low, Node(low.x, high.y));
      }
    }
  }

  static bool CanSplit(Node a, Node b) { return (a + b) % 2 == Node(0); }
  float& Height(Node node) { return m_heights(node.x, node.y); }
  float& Error(Node node) { return m_errors(node.x, node.y); }

  void Measure(Node a, Node b, Node apex, int depth) {
    const Node middle = (a + b) / 2;
    if (depth > 0) {
      Measure(apex, a, middle, depth - 1);
      return Measure(b, apex, middle, depth - 1);
    }
    float& error = Error(middle);
    // A wrong height shows less on a slope, where it is only a small step sideways.
    const float leeway =
        1 + 3 * Length(m_heights.Gradient(m_heights.GetGrid().Point(middle.x, middle.y), 3 * Grid::kCell));
    error = std::max(error, std::abs(Height(middle) - (Height(a) + Height(b)) / 2) / leeway);
    if (CanSplit(apex, a)) error = std::max({error, Error((apex + a) / 2), Error((apex + b) / 2)});
  }

  void Emit(Node a, Node b, Node apex, bool wanted) {
    const Node middle = (a + b) / 2;
    const bool splits = CanSplit(a, b) && Error(middle) > m_tolerance;
    if (wanted && !splits) AddTriangle(m_mesh, Position(a), Position(b), Position(apex));
    if (!CanSplit(a, b)) return;
    if (!splits) Height(middle) = (Height(a) + Height(b)) / 2;
    Emit(apex, a, middle, splits);
    Emit(b, apex, middle, splits);
  }

  Vec3 Position(Node node) {
    const Vec2 point = m_heights.GetGrid().Point(node.x, node.y);
    return {point.x, Height(node), point.y};
  }

  Field& m_heights;
  Field m_errors;
  float m_tolerance;
  Surface m_mesh;
};

}  // namespace

Surface MeshOfHeights(Field& heights, float tolerance) { return Simplifier(heights, tolerance).Run(); }

}  // namespace vantora::bake
