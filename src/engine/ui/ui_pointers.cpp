/*
 * Turns touches or, when there are none, the mouse into presses, drags, hovers and clicks on the
 * controls of the topmost object. Process takes each pointer through Down, Move and Up, and
 * m_presses keeps at most one press per id between frames. Move may hand a press over to a scroll
 * view, after which Up sends no click. Handlers may call back in, so Clear and Up take a press off
 * the list before releasing it.
 */
#include "engine/ui/ui_pointers.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_stage.h"
#include "engine/ui/ui_text_input.h"
#include "engine/ui/ui_widget.h"

namespace vantora {

namespace {

/// The share of the screen's height that a press may wander before it becomes a scroll.
constexpr float kDragThreshold = 0.012f;

Ref<Object> ObjectAt(const Camera& camera, Vec2 point) {
  const Ref<UIWidget> widget = UIStage::TopmostAt(camera, point);
  return widget ? &widget->GetObject() : nullptr;
}

Vec3 InWorld(const Camera& camera, Vec2 point) { return camera.ScreenToWorld(Vec3(point, 0)); }

template <class Action>
void ForControls(Ref<Object> object, Action action) {
  // By index, because a control may add components or destroy the object.
  for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
    auto* control = dynamic_cast<UIControl*>(object->Components()[i]);
    if (control && control->IsRunning() && control->TakesPointer()) action(*control);
  }
}

Ref<UIScrollView> ScrollViewAbove(const Object* object) {
  const Ref<UIScrollView> view = object ? object->GetAbove<UIScrollView>() : nullptr;
  return view && view->IsRunning() ? view : nullptr;
}

void Release(Ref<Object> object) {
  ForControls(object, [](UIControl& control) { control.OnPointerUp(); });
  UIInputCamera::Notify(object, "OnPress", false);
}

}  // namespace

void UIPointers::Process(const Camera& camera) {
  for (const Touch& touch : Input::Touches()) {
    m_current_id = touch.id;
    UIInputCamera::s_scheme = UIControlScheme::kTouch;
    if (touch.phase == TouchPhase::kBegan) Down(camera, touch.id, touch.position);
    // Runs before Up, so that a touch which crosses the drag threshold in its last frame becomes a
    // scroll and not a click.
    Move(camera, touch.id, touch.position);
    if (touch.IsOver()) Up(camera, touch.id, touch.position, touch.phase == TouchPhase::kCancelled);
  }
  m_current_id = UIInputCamera::kMouseId;
  if (Input::Touches().empty()) ProcessMouse(camera);
  m_current_id.reset();
}

void UIPointers::ProcessMouse(const Camera& camera) {
  constexpr int kId = UIInputCamera::kMouseId;
  const Vec2 point = Input::MousePosition();
  if (Input::Pressed(Key::MouseLeft)) {
    UIInputCamera::s_scheme = UIControlScheme::kMouse;
    Down(camera, kId, point);
  }
  Move(camera, kId, point);
  // Tests the state of the button, not the moment of release, so a press ends even if that moment
  // was missed. Without a press Up does nothing.
  if (!Input::Held(Key::MouseLeft)) Up(camera, kId, point, false);

  const bool hovers = !Device::HasTouch() && point != Vec2();
  if (!Find(kId)) Hover(hovers ? ObjectAt(camera, point) : nullptr);
  if (Input::Wheel() == 0) return;
  if (const auto view = ScrollViewAbove(ObjectAt(camera, point))) view->OnWheel(Input::Wheel());
}

void UIPointers::Clear() {
  for (const Press& press : std::exchange(m_presses, {})) Release(press.object);
  Hover(nullptr);
}

void UIPointers::Hover(Object* object) {
  if (m_hovered == object) return;
  ForControls(std::exchange(m_hovered, object), [](UIControl& control) { control.OnHover(false); });
  ForControls(object, [](UIControl& control) { control.OnHover(true); });
}

// The result points into m_presses and does not outlive an insertion or removal there.
UIPointers::Press* UIPointers::Find(int id) {
  const auto press = std::ranges::find(m_presses, id, &Press::id);
  return press == m_presses.end() ? nullptr : &*press;
}

void UIPointers::Down(const Camera& camera, int id, Vec2 point) {
  // Ends a press left over under this id, without a click, which keeps the ids unique.
  Up(camera, id, point, true);
  const Ref<Object> object = ObjectAt(camera, point);
  if (!object || !object->Get<UITextInput>()) UITextInput::DropFocus();
  if (!object) return;

  bool takes_drags = false;
  ForControls(object, [&](UIControl& control) { takes_drags |= control.TakesDrags(); });
  // A control that takes drags starts out as dragging: Move then does not offer the press to a
  // scroll view, and Up sends no OnClick.
  m_presses.push_back({id, object, point, takes_drags});
  ForControls(object, [&](UIControl& control) { control.OnPointerDown(InWorld(camera, point)); });
  UIInputCamera::Notify(object, "OnPress", true);
}

void UIPointers::Move(const Camera& camera, int id, Vec2 point) {
  Press* press = Find(id);
  if (!press) return;
  if (!press->dragging) {
    const auto view = ScrollViewAbove(press->object);
    // On a screen 1000 high, a press that has wandered less than 12 is still a press.
    if (!view || Distance(point, press->start) < kDragThreshold * Screen::Height()) return;
    // The scroll view takes the press over, and there will be no click.
    press->dragging = true;
    // The view gets the original start, so the distance spent reaching the threshold is scrolled
    // too.
    view->OnPointerDown(InWorld(camera, press->start));
    view->OnPointerDrag(InWorld(camera, point));
    // Later moves and the release go to the view's object; the object pressed first gets its
    // release now.
    Release(std::exchange(press->object, view->GetObject()));
    return Hover(nullptr);
  }
  ForControls(press->object, [&](UIControl& control) { control.OnPointerDrag(InWorld(camera, point)); });
}

void UIPointers::Up(const Camera& camera, int id, Vec2 point, bool cancelled) {
  if (!Find(id)) return;
  const Press press = *Find(id);
  std::erase_if(m_presses, [id](const Press& other) { return other.id == id; });
  Release(press.object);
  // The object must be topmost under the pointer again, which is tested after the release handlers
  // have run.
  if (!cancelled && !press.dragging && press.object && ObjectAt(camera, point) == press.object) {
    UIInputCamera::Notify(press.object, "OnClick");
  }
}

}  // namespace vantora
