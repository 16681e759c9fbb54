/*
 * Arranges an object's active children in columns and rows. Reposition gets a box for each child
 * from the derived class's CellOf, sizes columns and rows by the largest box in them, then walks
 * the cells from the top left and has PlaceChild move each child.
 */
#include "engine/ui/ui_grid.h"

#include <numeric>

#include "engine/ui/ui_stage.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UILayout);
VANTORA_COMPONENT(UIGrid);
VANTORA_COMPONENT(UITable);

void UILayout::Describe(Type<UILayout>& type) {
  type.Field("columns", &UILayout::columns)
      .Field("portrait_columns", &UILayout::portrait_columns)
      .Field("gap", &UILayout::gap)
      .Field("align", &UILayout::align)
      .Message("Reposition", &UILayout::Reposition);
}

// Places nothing itself; the children move when Reposition is called.
void UILayout::OnEnable() { UIStage::MarkChanged(); }

void UILayout::Reposition() {
  m_cells.clear();
  for (Object* child : GetObject().Children()) {
    if (child->IsActiveSelf()) m_cells.push_back({child, CellOf(*child)});
  }
  if (m_cells.empty()) return;

  const int wanted = portrait_columns >= 0 && UIStage::IsPortrait() ? portrait_columns : columns;
  // Three children with five columns wanted make three columns, so empty ones do not widen the
  // whole. The early return above keeps this from being zero.
  const std::size_t across = wanted > 0 ? std::min<std::size_t>(wanted, m_cells.size()) : m_cells.size();
  m_widths.assign(across, 0);
  // Rounds up: seven children in three columns need three rows.
  m_heights.assign((m_cells.size() + across - 1) / across, 0);
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    m_widths[i % across] = std::max(m_widths[i % across], m_cells[i].box.Size().x);
    m_heights[i / across] = std::max(m_heights[i / across], m_cells[i].box.Size().y);
  }

  const Vec2 whole =
      Vec2(std::reduce(m_widths.begin(), m_widths.end()), std::reduce(m_heights.begin(), m_heights.end())) +
      gap * Vec2(m_widths.size() - 1, m_heights.size() - 1);
  const Vec2 fraction = FractionOf(align);
  // The same fraction is taken of the widget and of the whole: centred, a whole 200 wide in a box
  // from 0 to 300 starts at 50.
  const Vec2 low = (Get<UIWidget>() ? Get<UIWidget>()->LocalBox().At(fraction) : Vec2()) - whole * fraction;
  Vec2 corner(low.x, low.y + whole.y);
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    const Vec2 room(m_widths[i % across], m_heights[i / across]);
    // The corner is the cell's top left, hence the minus one: a fraction of 1 stays at the top and
    // 0 goes down by the row's height.
    PlaceChild(m_cells[i], corner + room * Vec2(fraction.x, fraction.y - 1));
    corner = i % across + 1 < across ? corner + Vec2(room.x + gap.x, 0) : Vec2(low.x, corner.y - room.y - gap.y);
  }
}

void UILayout::PlaceChild(const Cell& cell, Vec2 point) const {
  constexpr float kNegligible = 0.01f;
  const Ref<UIWidget> widget = cell.child->Get<UIWidget>();
  Vec3 position = cell.child->LocalPosition();
  for (const int axis : {0, 1}) {
    // A box from -10 to 30, centred, has its middle at 10, so the child goes 10 to the left of the
    // point.
    if (!widget || !widget->IsAnchored(axis)) position[axis] = point[axis] - cell.box.At(FractionOf(align))[axis];
  }
  if (Distance(position, cell.child->LocalPosition()) > kNegligible) cell.child->SetLocalPosition(position);
}

void UIGrid::Describe(Type<UIGrid>& type) { type.Base<UILayout>().Field("cell", &UIGrid::cell); }

void UITable::Describe(Type<UITable>& type) { type.Base<UILayout>(); }

UIBox UITable::CellOf(const Object& child) const {
  // Without its scale, so that a pressed or swelling child does not push the others about.
  const Ref<UIWidget> widget = child.Get<UIWidget>();
  // A child with neither widget nor bounds has no size, but still takes up a cell and its gap.
  return widget ? widget->LocalBox() : BoundsOf(child, child).value_or(UIBox());
}

}  // namespace vantora
