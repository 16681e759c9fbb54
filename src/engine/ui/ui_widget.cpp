/*
 * Gives a widget its size, its place and its colour, and tells the stage what has to be done again
 * when one of them changes. UpdateAnchors brings the anchor target up to date first; ApplyAnchors
 * then takes the target's box in the space of the parent, and AnchorAxis turns it into a position
 * for each anchored axis. A widget anchored on both sides also takes its size from there, through
 * `m_stretched_size`, which GivenSize and Size read back. The parsed anchors are cached and follow
 * the orientation of the screen.
 */
#include "engine/ui/ui_widget.h"

#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_stage.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

/// Anchors ignore smaller changes, which are rounding and would keep the stage busy for ever.
constexpr float kNegligible = 0.001f;

Mat4 IntoSpaceOf(const Object* space) { return space ? glm::inverse(space->WorldMatrix()) : Mat4(1); }

// Joins the boxes of the widgets on `object` and below it. It does not go below a panel that
// clips, whose view box stands for its contents, and it skips children that are switched off.
// `bounds` stays empty until a widget is found.
void Enclose(const Object& object, const Mat4& into_space, std::optional<UIBox>& bounds) {
  if (const Ref<UIWidget> widget = object.Get<UIWidget>()) {
    const auto panel = widget.As<UIClipPanel>();
    const UIBox box = (panel ? panel->ViewBox() : widget->LocalBox()).Transformed(into_space * object.WorldMatrix());
    bounds = bounds ? bounds->Joined(box) : box;
    if (panel && panel->Clips()) return;
  }
  for (const Object* child : object.Children()) {
    if (child->IsActiveSelf()) Enclose(*child, into_space, bounds);
  }
}

}  // namespace

VANTORA_COMPONENT(UIWidget);

void UIWidget::Describe(Type<UIWidget>& type) {
  type.Field("color", &UIWidget::m_color)
      .Field("depth", &UIWidget::m_depth)
      .Field("pivot", &UIWidget::m_pivot)
      .Field("size", &UIWidget::m_size)
      .Field("anchor", &UIWidget::m_anchor)
      .Field("anchor_to", &UIWidget::m_anchor_to)
      .Field("portrait_size", &UIWidget::m_portrait_size)
      .Field("portrait_anchor", &UIWidget::m_portrait_anchor)
      .Field("portrait_scale", &UIWidget::m_portrait_scale)
      .Field("solid", &UIWidget::m_solid)
      .Message("ResetAnchors", &UIWidget::MarkChanged)
      .Message("SetAlpha", &UIWidget::SetAlpha);
}

void UIWidget::SetColor(Color color) {
  // Both comparisons need the old colour, so they come before Change replaces it.
  const bool same_rgb = color.WithAlpha(1) == m_color.WithAlpha(1);
  const bool same_alpha = color.a == m_color.a;
  if (!Change(m_color, color)) return;
  m_stale |= !same_rgb;
  if (!IsRunning()) return;
  // The alpha is inherited by all below, so the widgets are gathered again; neither moves anything.
  if (same_alpha) {
    UIStage::MarkDrawChanged();
  } else {
    UIStage::MarkPlacingChanged();
  }
}

void UIWidget::SetShade(float shade) {
  if (Change(m_shade, shade)) UIStage::MarkPlacingChanged();
}

void UIWidget::SetDepth(int depth) {
  if (Change(m_depth, depth)) UIStage::MarkPlacingChanged();
}

void UIWidget::SetPivot(UIPivot pivot) {
  if (Change(m_pivot, pivot)) MarkChanged();
}

Vec2 UIWidget::GivenSize() const {
  Vec2 size = m_portrait_size != Vec2() && UIStage::IsPortrait() ? m_portrait_size : m_size;
  for (const int axis : {0, 1}) {
    // A stretched axis ignores the given size and is at least 1, even before the anchors have been
    // worked out.
    if (Anchors().Stretches(axis)) size[axis] = std::max(m_stretched_size[axis], 1.f);
  }
  return size;
}

// Each axis without a given size takes the natural one: {0, 40} with a natural {120, 30} gives
// {120, 40}. The limits come last, and the height has no upper one.
Vec2 UIWidget::Size() const {
  Vec2 size = GivenSize();
  if (size.x <= 0 || size.y <= 0) {
    const Vec2 natural = NaturalSize();
    size = {size.x > 0 ? size.x : natural.x, size.y > 0 ? size.y : natural.y};
  }
  return {Clamp(size.x, minWidth(), maxWidth()), std::max<float>(size.y, minHeight())};
}

void UIWidget::SetSize(Vec2 size) {
  // The single bar makes both calls run, where a double one would skip the second after a change.
  // Clearing the portrait size lets the new size hold in either orientation.
  if (Change(m_size, size) | Change(m_portrait_size, Vec2())) MarkChanged();
}

// The pivot lies at the origin: with a fraction of 0.5 on both axes, a size of {100, 40} runs from
// {-50, -20} to {50, 20}.
UIBox UIWidget::LocalBox() const {
  const Vec2 size = Size();
  const Vec2 low = -size * FractionOf(m_pivot);
  return {low, low + size};
}

Vec3 UIWidget::WorldCenter() const { return GetObject().PointToWorld(Vec3(LocalBox().Center(), 0)); }

const UIAnchors& UIWidget::Anchors() const {
  const bool portrait = !m_portrait_anchor.empty() && UIStage::IsPortrait();
  // Change stands first so that the orientation is noted even when nothing has been parsed yet.
  // Text that cannot be read counts as no anchors.
  if (Change(m_anchors_portrait, portrait) || !m_anchors) {
    m_anchors = UIAnchors::Parse(portrait ? m_portrait_anchor : m_anchor).value_or(UIAnchors());
  }
  return *m_anchors;
}

UIAnchor UIWidget::Anchor(UISide side) const { return Anchors()[side].value_or(UIAnchor()); }

void UIWidget::SetAnchor(UISide side, UIAnchor anchor) {
  // Called for its side effect: it fills `m_anchors`, which the next line dereferences.
  Anchors();
  (*m_anchors)[side] = anchor;
  UIStage::MarkChanged();
}

void UIWidget::SetShift(Vec2 shift) {
  if (Change(m_shift, shift)) ApplyAnchors();
}

void UIWidget::SetLayoutScale(Vec2 scale) {
  if (Change(m_layout_scale, scale)) GetObject().SetLocalScale(Vec3(scale, GetObject().LocalScale().z));
}

// The screen comes before a named target, and that before the nearest sized widget above. Null
// stands for the screen, as AnchorBox takes it.
Ref<UIWidget> UIWidget::AnchorTarget() const {
  if (Anchors().to_screen) return nullptr;
  if (m_anchor_to) return m_anchor_to;
  // A widget without any size only groups or fades, and is looked through.
  for (const Object* above = GetObject().Parent(); above; above = above->Parent()) {
    const Ref<UIWidget> widget = above->Get<UIWidget>();
    if (widget && (widget->GivenSize() != Vec2() || widget->NaturalSize() != Vec2())) return widget;
  }
  return nullptr;
}

// The box is in the space of the parent, because ApplyAnchors compares it with local positions.
UIBox UIWidget::AnchorBox() const {
  const Object* parent = GetObject().Parent();
  const Ref<UIWidget> target = AnchorTarget();
  if (!target) return UIStage::ScreenBox(GetObject().Layer()).Transformed(IntoSpaceOf(parent));

  const Object& target_object = target->GetObject();
  // The local box of the parent is already in that space and needs no matrices.
  if (&target_object == parent) return target->LocalBox();
  // What is inside a scrolled panel moves with it; what is beside it goes by the part that shows.
  const Vec2 offset = GetObject().IsWithin(target_object) ? Vec2() : target->ViewOffset();
  return target->LocalBox().Moved(offset).Transformed(IntoSpaceOf(parent) * target_object.WorldMatrix());
}

void UIWidget::UpdateAnchors() {
  // The mark ends a circle of targets: if A and B are anchored to each other, A asks B, B asks A
  // and gets nothing done, then B is placed and A after it.
  if (std::exchange(m_anchoring, true)) return;
  if (const Ref<UIWidget> target = AnchorTarget()) target->UpdateAnchors();
  ApplyAnchors();
  m_anchoring = false;
}

void UIWidget::ApplyAnchors() {
  // The scale is set first because AnchorAxis measures with it.
  if (m_portrait_scale > 0) SetLayoutScale(Vec2(UIStage::IsPortrait() ? m_portrait_scale : 1));
  if (!IsAnchored(0) && !IsAnchored(1)) return;

  const UIBox target = AnchorBox();
  // A parent that is scaled to nothing has no space to measure in.
  if (!std::isfinite(LengthSq(target.Size()))) return;

  Object& object = GetObject();
  Vec3 position = object.LocalPosition();
  for (const int axis : {0, 1}) {
    if (!IsAnchored(axis)) continue;
    position[axis] = AnchorAxis(axis, target) + m_shift[axis] - ViewOffset()[axis] * object.LocalScale()[axis];
  }
  if (Distance(position, object.LocalPosition()) > kNegligible) object.SetLocalPosition(position);
}

// Returns where the pivot goes along one axis, in the space of the parent. The axis must have an
// anchor, since the last case reads `middle` without a check.
float UIWidget::AnchorAxis(int axis, const UIBox& target) {
  const auto& sides = Anchors().sides;
  const auto place = [&](const std::optional<UIAnchor>& anchor) {
    return target.low[axis] + target.Size()[axis] * anchor->relative + anchor->absolute;
  };
  // `sides` holds the low sides of x and y, then the high ones, then the middles.
  const auto low = sides[axis];
  const auto high = sides[2 + axis];
  const auto middle = sides[4 + axis];
  if (low && high) {
    // The size is kept before scaling. With edges at 10 and 190 and a scale of 2 it is 90; `half`
    // is then 90 and the centre 100, so a pivot fraction of 0 lands on 10.
    const float stretched = (place(high) - place(low)) / m_layout_scale[axis];
    if (std::abs(stretched - m_stretched_size[axis]) > kNegligible) {
      m_stretched_size[axis] = stretched;
      MarkChanged();
    }
  }

  // Size must be read after the stretching above, which it takes into account.
  const float half = Size()[axis] * m_layout_scale[axis] / 2;
  // Between two anchors the centre comes from the edges and not from the size, so a widget held
  // back by its limits stays in the middle.
  const float center = low && high ? (place(low) + place(high)) / 2
                       : low       ? place(low) + half
                       : high      ? place(high) - half
                                   : place(middle);
  return center + (FractionOf(m_pivot)[axis] * 2 - 1) * half;
}

void UIWidget::MarkChanged() {
  m_stale = true;
  if (IsRunning()) UIStage::MarkChanged();
}

void UIWidget::OnCreate() { WatchPose(); }

void UIWidget::OnEnable() {
  // Changes made while it was not running did not reach the stage, so its content counts as out of
  // date.
  m_stale = true;
  UIStage::Add(*this);
  if (const auto button = Get<UIPushButton>()) button->ShowState();
}

void UIWidget::OnDisable() { UIStage::Remove(*this); }

void UIWidget::OnMoved() {
  if (UIStage::MovesAlone(*this)) {
    UIStage::MarkPlacingChanged();
  } else {
    UIStage::MarkChanged();
  }
}

void UIWidget::CheckContent(std::vector<std::string>& problems) const {
  for (const std::string& text : {m_anchor, m_portrait_anchor}) {
    if (!UIAnchors::Parse(text)) problems.push_back("cannot read the anchor \"" + text + "\"");
  }
  // Get returns a single widget, so any other one on the object finds that it is not the one
  // returned.
  if (Get<UIWidget>() != this) problems.push_back("an object can have only one widget");
}

Vec3 CenterOf(const Object& object) {
  const Ref<UIWidget> widget = object.Get<UIWidget>();
  return widget ? widget->WorldCenter() : object.Position();
}

// The result is in the space of `space`, and empty if there is no widget. `object` itself is
// measured even when it is switched off.
std::optional<UIBox> BoundsOf(const Object& object, const Object& space) {
  std::optional<UIBox> bounds;
  Enclose(object, IntoSpaceOf(&space), bounds);
  return bounds;
}

}  // namespace vantora
