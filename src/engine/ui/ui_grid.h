#pragma once

#include "engine/ui/ui_anchors.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world/component.h"

namespace vantora {

/// Arranges the active children of its object in rows, whenever anything changes. An axis that a child anchors is
/// left to its anchors.
class UILayout : public Component {
 public:
  static void Describe(Type<UILayout>& type);

  int columns = 0;                  ///< Children in a row; 0 puts them all in one.
  int portrait_columns = -1;        ///< The same in portrait, unless negative.
  Vec2 gap;                         ///< Between columns, and between rows.
  UIPivot align = UIPivot::Center;  ///< Where the whole lies in its object's widget or, without one, from its origin.

  void Reposition();

  void OnEnable() override;

 protected:
  /// The room that a child takes, from its own position.
  virtual UIBox CellOf(const Object& child) const = 0;

 private:
  struct Cell {
    Object* child;
    UIBox box;
  };

  /// Puts the point of its box that `align` names at `point`.
  void PlaceChild(const Cell& cell, Vec2 point) const;

  // Kept to spare allocations.
  std::vector<Cell> m_cells;
  std::vector<float> m_widths;
  std::vector<float> m_heights;
};

/// Cells of one size, each with a child at its middle.
class UIGrid : public UILayout {
 public:
  static void Describe(Type<UIGrid>& type);

  Vec2 cell{100, 100};

 protected:
  UIBox CellOf(const Object& child) const override { return {cell * -0.5f, cell * 0.5f}; }
};

/// Columns and rows as large as the children in them: a child's own widget or, without one, those below it.
class UITable : public UILayout {
 public:
  static void Describe(Type<UITable>& type);

 protected:
  UIBox CellOf(const Object& child) const override;
};

}  // namespace vantora
