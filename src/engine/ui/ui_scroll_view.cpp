/*
 * Scrolls a clip panel by moving the panel's own object, and keeps it within the content measured
 * below it. `MeasureContent` fills `m_content`, from which `Range` and `Constrained` work out
 * where the panel may rest, so a measurement has to come before them. A drag runs from
 * `OnPointerDown` to `OnPointerUp` while `OnLateFrame` measures its speed; `Coast` then carries
 * that speed on and brings the panel back from beyond its ends. The wheel and `Reveal` hand their
 * target to a `UIScrollMover` instead. Scroll bars are both written and listened to, with
 * `m_writing_bars` keeping the two directions apart.
 */
#include "engine/ui/ui_scroll_view.h"

#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_scroll_centring.h"
#include "engine/ui/ui_scroll_mover.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_stage.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

// Slows a coasting panel inside its range; past an end `Coast` brakes with twice `kSpringBack`
// instead.
constexpr float kFriction = 4;
constexpr float kSpringBack = 14;
/// How quickly the measured speed of a drag follows the pointer.
constexpr float kSpeedFollow = 25;
constexpr float kLeastSpeed = 10;
/// The share of a drag that still counts beyond the ends.
constexpr float kOverdrag = 0.35f;
constexpr float kWheelStep = 110;
constexpr float kRevealStrength = 14;

// An object without a parent has its local position in the world, so the point is taken as it is.
Vec2 InParentSpace(const Object& object, Vec3 point) {
  return Vec2(object.Parent() ? object.Parent()->PointToLocal(point) : point);
}

}  // namespace

VANTORA_COMPONENT(UIScrollView);

void UIScrollView::Describe(Type<UIScrollView>& type) {
  type.Field("movement", &UIScrollView::movement)
      .Field("vertical_bar", &UIScrollView::vertical_bar)
      .Field("horizontal_bar", &UIScrollView::horizontal_bar)
      .Field("padding", &UIScrollView::padding)
      .Field("elastic", &UIScrollView::elastic)
      .Field("on_drag_finished", &UIScrollView::on_drag_finished)
      .Message("ResetPosition", &UIScrollView::ResetPosition)
      .Message("OnWheel", &UIScrollView::OnWheel);
}

Ref<UIClipPanel> UIScrollView::Panel() const { return Get<UIClipPanel>(); }

// The boxes of the children are only right after a layout, so that comes first. Its count is kept
// for `OnLateFrame` to tell when the measurement is out of date.
void UIScrollView::MeasureContent() {
  UIStage::Layout();
  m_measured_layout = UIStage::LayoutCount();
  std::optional<UIBox> content;
  for (const Object* child : GetObject().Children()) {
    const auto box = child->IsActiveSelf() ? BoundsOf(*child, GetObject()) : std::nullopt;
    if (box) content = content ? content->Joined(*box) : *box;
  }
  // Without any content the panel's own box stands in, so that there is still a range to work out.
  m_content = content ? UIBox{content->low - padding, content->high + padding} : Panel()->LocalBox();
}

// Each limit is the position at which an edge of the content meets the same edge of the view. With
// a view of -100..100 and content of -100..300 in x, at position 0 and scale 1, the range is
// -200..0. The left therefore shows at the high end in x, but the top at the low end in y.
UIBox UIScrollView::Range() const {
  const UIBox view = Panel()->ViewBox();
  const Vec2 position(GetObject().LocalPosition());
  const Vec2 scale(GetObject().LocalScale());
  UIBox range{position + (view.high - m_content.high) * scale, position + (view.low - m_content.low) * scale};
  // Content that is too small to scroll rests in the middle, and at the top.
  if (range.low.x > range.high.x) range.low.x = range.high.x = range.Center().x;
  if (range.low.y > range.high.y) range.high.y = range.low.y;
  return range;
}

Vec3 UIScrollView::Constrained(Vec3 position) const {
  const UIBox range = Range();
  for (const int axis : {0, 1}) {
    if (Axes()[axis] != 0) position[axis] = Clamp(position[axis], range.low[axis], range.high[axis]);
  }
  return position;
}

void UIScrollView::MoveTo(Vec3 position) {
  Panel()->ScrollTo(position);
  UpdateScrollBars(false);
}

void UIScrollView::SetScrolled(Vec2 fraction) {
  StopSpring();
  StopMoving();
  MeasureContent();
  const Vec3 position = GetObject().LocalPosition();
  // Only the way to go is multiplied by the axes, so an axis that does not scroll stays where it
  // is.
  MoveTo(position + Vec3((Range().At({1 - fraction.x, fraction.y}) - Vec2(position)) * Axes(), 0));
}

void UIScrollView::Reveal(const Object& object) {
  MeasureContent();
  const auto box = BoundsOf(object, GetObject());
  if (!box) return;
  const UIBox view = Panel()->ViewBox();
  const Vec2 margin = Panel()->softness + padding;
  // At most one term counts for a box that fits: with a view of 0..100, a margin of 10 and a box
  // of 85..105, the shift is 90 - 105 = -15.
  const Vec2 shift =
      (glm::max(view.low + margin - box->low, 0.f) + glm::min(view.high - margin - box->high, 0.f)) * Axes();
  if (shift == Vec2()) return;
  // The shift was measured in the panel's space, but its position is in that of its parent, hence
  // the scale.
  const Vec3 target = GetObject().LocalPosition() + Vec3(shift, 0) * GetObject().LocalScale();
  UIScrollMover::Begin(GetObject(), Constrained(target), kRevealStrength);
}

void UIScrollView::UpdateScrollBars(bool measure_content) {
  if (measure_content) MeasureContent();
  const UIBox range = Range();
  const Vec3 position = GetObject().LocalPosition();
  const Vec2 share = Panel()->Size() / m_content.Size();
  // `SetValue` raises `on_change`, which leads to `FollowBar`; without this flag, writing a bar
  // would scroll the panel and stop its movement.
  m_writing_bars = true;
  if (horizontal_bar) {
    horizontal_bar->SetShare(share.x);
    // The ends are swapped to make the left 0: in a range of -200..0, position -50 gives 0.25.
    horizontal_bar->SetValue(InverseLerp(range.high.x, range.low.x, position.x));
  }
  if (vertical_bar) {
    vertical_bar->SetShare(share.y);
    vertical_bar->SetValue(InverseLerp(range.low.y, range.high.y, position.y));
  }
  m_writing_bars = false;
}

void UIScrollView::FollowBar(int axis, const UIScrollBar& bar) {
  if (m_writing_bars) return;
  const float value = bar.Value();
  StopSpring();
  StopMoving();
  MeasureContent();
  Vec3 position = GetObject().LocalPosition();
  position[axis] = Range().At({1 - value, value})[axis];
  // `MoveTo` would write the value back to the bar that has just set it.
  Panel()->ScrollTo(position);
}

void UIScrollView::OnWheel(float notches) {
  const auto centring = GetObject().GetInTree<UIScrollCentring>();
  if (centring && centring->snap) return;
  MeasureContent();
  // Starting from the target of a running spring lets quick notches add up: from 0, two of them
  // aim at 220 units and not at a little over 110.
  const Vec3 from = IsSpringing() ? Get<UIScrollMover>()->target : GetObject().LocalPosition();
  const Vec3 step = movement == UIMovement::Vertical ? -kUp : kRight;
  UIScrollMover::Begin(GetObject(), Constrained(from + step * notches * kWheelStep), kRevealStrength);
}

bool UIScrollView::IsSpringing() const { return Get<UIScrollMover>() && Get<UIScrollMover>()->IsEnabled(); }

void UIScrollView::StopSpring() {
  if (const auto mover = Get<UIScrollMover>()) mover->SetEnabled(false);
}

void UIScrollView::OnPointerDown(Vec3 point) {
  StopSpring();
  StopMoving();
  MeasureContent();
  m_dragging = true;
  // The parent's space stays still while the panel moves under the pointer; in the panel's own
  // space each move would falsify the next difference.
  m_grip = InParentSpace(GetObject(), point);
}

void UIScrollView::OnPointerDrag(Vec3 point) {
  if (!m_dragging) return;
  const Vec2 grip = InParentSpace(GetObject(), point);
  const Vec3 position = GetObject().LocalPosition();
  const Vec3 beyond = position - Constrained(position);
  Vec2 pull = (grip - std::exchange(m_grip, grip)) * Axes();
  for (const int axis : {0, 1}) {
    // Equal signs mean pulling further out: 10 units then move the panel by 3.5. Pulling back
    // towards the range counts in full.
    if (beyond[axis] * pull[axis] > 0) pull[axis] *= kOverdrag;
  }
  // Several drags may arrive in one frame, so they are summed until `OnLateFrame` turns them into
  // a speed.
  m_dragged_this_frame += pull;
  const Vec3 pulled = position + Vec3(pull, 0);
  MoveTo(elastic ? pulled : Constrained(pulled));
}

void UIScrollView::OnPointerUp() {
  // `OnDisable` may have ended the drag already, in which case no event is raised.
  if (!std::exchange(m_dragging, false)) return;
  m_coasting = true;
  on_drag_finished.Raise();
}

void UIScrollView::OnStart() {
  if (horizontal_bar) horizontal_bar->on_change.Listen(this, [this] { FollowBar(0, *horizontal_bar); });
  if (vertical_bar) vertical_bar->on_change.Listen(this, [this] { FollowBar(1, *vertical_bar); });
}

void UIScrollView::OnLateFrame() {
  const float seconds = Clock::UnscaledDelta();
  const Vec2 dragged = std::exchange(m_dragged_this_frame, Vec2());
  if (m_dragging) {
    // A pointer that is held still feeds in zeros, so the speed fades and letting go then does not
    // throw the panel. A frame without duration is skipped, as it would divide by zero.
    if (seconds > 0) m_velocity = Lerp(m_velocity, dragged / seconds, SpringShare(kSpeedFollow, seconds));
  } else if (IsSpringing()) {
    m_coasting = false;
    StopMoving();
  } else if (m_coasting) {
    Coast();
  } else if ((horizontal_bar || vertical_bar) && m_measured_layout != UIStage::LayoutCount()) {
    UpdateScrollBars(true);
  }
}

void UIScrollView::Coast() {
  const float seconds = Clock::UnscaledDelta();
  const Vec3 position = GetObject().LocalPosition() + Vec3(m_velocity * seconds, 0);
  const Vec3 allowed = Constrained(position);
  for (const int axis : {0, 1}) {
    // Each axis is braked by itself, so running past the end in one does not slow the other.
    m_velocity[axis] *= 1 - SpringShare(position[axis] == allowed[axis] ? kFriction : 2 * kSpringBack, seconds);
  }
  // Coasting goes on until the panel is both slow and within half a unit of its range; the last
  // move then puts it exactly on the allowed position.
  m_coasting = Length(m_velocity) > kLeastSpeed || Distance(position, allowed) > 0.5f;
  MoveTo(elastic && m_coasting ? Lerp(position, allowed, SpringShare(kSpringBack, seconds)) : allowed);
}

void UIScrollView::OnDisable() {
  // A drag that is cut short turns into coasting without speed, so a panel left beyond its end
  // still returns once it runs again.
  m_coasting |= std::exchange(m_dragging, false);
  StopMoving();
}

void UIScrollView::CheckContent(std::vector<std::string>& problems) const {
  if (!Panel()) problems.push_back("needs a UIClipPanel on its object");
}

}  // namespace vantora
