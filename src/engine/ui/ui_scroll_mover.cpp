/*
 * Moves a panel to a target, by a spring over several frames or in one jump, and then runs a
 * callback. Both ways go through MoveTo and Finish, and the spring switches the component off when
 * it arrives.
 */
#include "engine/ui/ui_scroll_mover.h"

#include "engine/base/class_state.h"
#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UIScrollMover);
VANTORA_CLASS_STATE(UIScrollMover, ClassState::StartingValues(UIScrollMover::s_current));

void UIScrollMover::Describe(Type<UIScrollMover>& type) {
  type.Field("target", &UIScrollMover::target).Field("strength", &UIScrollMover::strength);
}

Ref<UIScrollMover> UIScrollMover::Begin(Object& panel, Vec3 target, float strength) {
  const Ref<UIScrollMover> mover = panel.GetOrAdd<UIScrollMover>();
  mover->target = target;
  mover->strength = strength;
  // A new move takes over the same mover, and the callback of an unfinished one is dropped without
  // running.
  mover->onFinished = {};
  mover->SetEnabled(true);
  return mover;
}

Ref<UIScrollMover> UIScrollMover::JumpTo(Object& panel, Vec3 target, float strength,
                                         std::function<void()> on_finished) {
  const Ref<UIScrollMover> mover = Begin(panel, target, strength);
  mover->onFinished = std::move(on_finished);
  // Comes before the jump, so that a move begun by the callback stays enabled.
  mover->SetEnabled(false);
  mover->JumpToInternal();
  return mover;
}

void UIScrollMover::InternalInit() {
  m_panel = Get<UIClipPanel>();
  m_scroll_view = Get<UIScrollView>();
}

void UIScrollMover::AdvanceTowardsPosition() {
  // Squared, so it stands for 0.1 units; the spring by itself would only keep getting nearer.
  constexpr float kArrivedSq = 0.01f;
  // Strength 10 over 0.1 seconds covers 1 - e^-1, about 63% of what remains.
  const Vec3 next = Lerp(GetObject().LocalPosition(), target, SpringShare(strength, Clock::UnscaledDelta()));
  if (DistanceSq(next, target) >= kArrivedSq) return MoveTo(next, false);
  SetEnabled(false);
  MoveTo(target, false);
  Finish();
}

void UIScrollMover::JumpToInternal() {
  // OnStart may not have run yet on a mover that was just added.
  if (!m_panel) InternalInit();
  MoveTo(target, true);
  Finish();
}

void UIScrollMover::MoveTo(Vec3 position, bool measure_content) {
  if (!m_panel) return GetObject().SetLocalPosition(position);
  m_panel->ScrollTo(position);
  if (!m_scroll_view) return;
  // Stops the view's own motion, which would otherwise compete with this one.
  m_scroll_view->StopMoving();
  m_scroll_view->UpdateScrollBars(measure_content);
}

void UIScrollMover::Finish() {
  if (!onFinished) return;
  s_current = this;
  // A copy, because it may well begin another move.
  const auto finished = onFinished;
  finished();
  s_current = nullptr;
}

}  // namespace vantora
