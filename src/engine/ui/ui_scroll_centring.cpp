/*
 * Works out the panel position that centres a child and leaves the movement to UIScrollMover.
 * Recenter picks the child, CenterOn and CenterOnJumpTo pass theirs through Aim, and onFinished is
 * raised when the mover is done. OnStart ties Recenter to the end of a drag.
 */
#include "engine/ui/ui_scroll_centring.h"

#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_scroll_mover.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_stage.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

/// A drag that ends faster than this, in units a second, moves on to the next child.
constexpr float kFlickSpeed = 300;

}  // namespace

VANTORA_COMPONENT(UIScrollCentring);

void UIScrollCentring::Describe(Type<UIScrollCentring>& type) {
  type.Field("springStrength", &UIScrollCentring::springStrength)
      .Field("snap", &UIScrollCentring::snap)
      .Field("within_bounds", &UIScrollCentring::within_bounds)
      .Field("onFinished", &UIScrollCentring::onFinished)
      .Watch("mCenteredObject", &UIScrollCentring::mCenteredObject)
      .Message("CenterOn", &UIScrollCentring::CenterOn)
      .Message("CenterOnJumpTo", &UIScrollCentring::CenterOnJumpTo)
      .Message("Recenter", &UIScrollCentring::Recenter);
}

Ref<UIScrollView> UIScrollCentring::ScrollView() const {
  const auto view = GetObject().GetAbove<UIScrollView>();
  return view && view->Panel() ? view : nullptr;
}

std::optional<Vec3> UIScrollCentring::Aim(Object* child) {
  const auto view = ScrollView();
  if (!view) return std::nullopt;
  // Set before the null test, so a null child clears the choice and starts no move.
  mCenteredObject = child;
  if (!child) return std::nullopt;

  view->UpdateScrollBars(true);
  const Object& panel = view->GetObject();
  const Vec3 movable(view->CanMoveHorizontally(), view->CanMoveVertically(), 0);
  const Vec3 offset = panel.PointToLocal(child->Position()) - Vec3(view->Panel()->ViewBox().Center(), 0);
  // The panel moves against the offset: at scale 1, a child 200 to the right of the view's centre
  // takes it 200 to the left. The scale converts the panel's units to its parent's, and movable
  // zeroes a locked axis.
  const Vec3 target = panel.LocalPosition() - offset * movable * panel.LocalScale();
  return within_bounds ? view->Constrained(target) : target;
}

std::function<void()> UIScrollCentring::FinishedCallback() {
  // Holds a Ref, because this component may be gone before the move ends.
  return [self = Ref<UIScrollCentring>(this)] {
    if (self) self->onFinished.Raise();
  };
}

void UIScrollCentring::CenterOn(Object* child) {
  if (const auto target = Aim(child)) {
    UIScrollMover::Begin(ScrollView()->GetObject(), *target, springStrength)->onFinished = FinishedCallback();
  }
}

void UIScrollCentring::CenterOnJumpTo(Object* child) {
  if (const auto target = Aim(child)) {
    // A jump finishes inside the call, so the callback is passed in and not set afterwards as in
    // CenterOn.
    UIScrollMover::JumpTo(ScrollView()->GetObject(), *target, springStrength, FinishedCallback());
  }
}

Ref<Object> UIScrollCentring::NearestChild(Vec3 point, Vec3 side) const {
  Ref<Object> nearest;
  float least = kInfinity;
  for (Object* child : GetObject().Children()) {
    const Vec3 offset = WithZ(child->Position() - point, 0);
    // A zero side lets every direction pass. At equal distances the earlier child stays.
    if (!child->IsActiveSelf() || Dot(offset, side) < 0 || LengthSq(offset) >= least) continue;
    nearest = child;
    least = LengthSq(offset);
  }
  return nearest;
}

void UIScrollCentring::Recenter() {
  const auto view = ScrollView();
  if (!view) return;
  UIStage::Layout();
  const Vec3 center = view->Panel()->WorldCenter();
  // A velocity of (-500, 0) looks for a child to the right. Past the last child nothing is ahead,
  // and the nearest one is taken.
  const Ref<Object> ahead =
      Length(view->Velocity()) > kFlickSpeed ? NearestChild(center, Vec3(-view->Velocity(), 0)) : nullptr;
  CenterOn(ahead ? ahead : NearestChild(center, kZero));
}

void UIScrollCentring::OnStart() {
  if (const auto view = ScrollView()) {
    view->on_drag_finished.Listen(this, [this] {
      if (snap && IsEnabled()) Recenter();
    });
  }
}

}  // namespace vantora
