/*
 * Feeds the pointer to the interface and keeps the key selection that all its cameras share.
 * Enabled cameras stand in s_cameras by depth; the front one alone processes the pointer each
 * frame, and lookups by layer or screen point search from the front. A new selection waits in
 * mNextSelectionQyr until a routine applies it at the end of the frame. Clearing the input,
 * pausing and regaining the focus start a count of frames in which the pointer is not processed.
 */
#include "engine/ui/ui_input_camera.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_gamepad_binding.h"
#include "engine/ui/ui_pointers.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_scroll_centring.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_stage.h"
#include "engine/ui/ui_text_input.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

constexpr int kSkippedFrames = 5;
constexpr Color kBlinkColor{1, 0, 0, 1};

// These are plain pointers, so OnDisable has to take each one out. OnEnable lets none in without a
// camera, which the lookups rely on when they use GetCamera untested.
std::vector<UIInputCamera*> s_cameras;  ///< The running ones that have a camera, the last to draw first.
UIPointers s_pointers;

// Null also when the button has no target widget, so the blinking code can use that widget without
// a test.
Ref<UIPushButton> SelectedButton() {
  const Ref<Object> selection = UIInputCamera::mCurrentSelectionQyr;
  const Ref<UIPushButton> button = selection ? selection->Get<UIPushButton>() : nullptr;
  return button && button->TargetWidget() ? button : nullptr;
}

/// A view that centres on its children is steered by its page instead.
void ScrollIntoView(const Object& object) {
  const auto view = object.GetAbove<UIScrollView>();
  if (view && view->IsRunning() && !object.GetAbove<UIScrollCentring>()) view->Reveal(object);
}

}  // namespace

VANTORA_COMPONENT(UIInputCamera);
VANTORA_CLASS_STATE(UIInputCamera,
                    ClassState::StartingValues(UIInputCamera::mCurrentSelectionQyr, UIInputCamera::mNextSelectionQyr,
                                               UIInputCamera::s_skip_frames_cnt, UIInputCamera::s_scheme,
                                               UIInputCamera::s_generic_handler, UIInputCamera::s_screen_resized,
                                               UIInputCamera::s_selected));

void UIInputCamera::Describe(Type<UIInputCamera>& type) {
  type.Field("key_bindings", &UIInputCamera::key_bindings)
      .Static("mCurrentSelectionQyr", &mCurrentSelectionQyr)
      .Static("s_skip_frames_cnt", &s_skip_frames_cnt);
}

Ref<UIInputCamera> UIInputCamera::ForLayer(int layer) {
  for (UIInputCamera* input : s_cameras) {
    if (input->GetCamera()->culling_mask.Has(layer)) return input;
  }
  return nullptr;
}

Ref<Camera> UIInputCamera::CurrentCamera() { return s_cameras.empty() ? nullptr : s_cameras.front()->GetCamera(); }

Ref<Camera> UIInputCamera::GetCamera() const { return Get<Camera>(); }

Ref<Object> UIInputCamera::Raycast(Vec2 screen_point) {
  // The first camera with a hit decides, so what is drawn later covers what lies under it.
  for (const UIInputCamera* input : s_cameras) {
    if (const auto widget = UIStage::TopmostAt(*input->GetCamera(), screen_point)) return widget->GetObject();
  }
  return nullptr;
}

std::optional<Vec2> UIInputCamera::ScreenPositionOf(const Object& object) {
  const auto input = ForLayer(object.Layer());
  if (!input) return std::nullopt;
  // Layout can move the object, so it comes before the middle is read.
  UIStage::Layout();
  return Vec2(input->GetCamera()->WorldToScreen(CenterOf(object)));
}

int UIInputCamera::CurrentTouchId() { return s_pointers.CurrentId().value_or(kNoTouchId); }

void UIInputCamera::ClearInput() {
  // OnFrame clears once more when this count runs out, so what gathers in the meantime is dropped
  // as well.
  s_skip_frames_cnt = kSkippedFrames;
  ClearInputInternal();
}

void UIInputCamera::ClearInputInternal() {
  s_pointers.Clear();
  UITextInput::DropFocus();
}

void UIInputCamera::Notify(Object* object, MessageName message, const Argument& argument) {
  if (!object || !object->IsActive()) return;
  // Every click of the pointer or a key binding comes this way, whichever components answer it.
  const Ref<UIPushButton> button = message.Id() == MessageName("OnClick").Id() ? object->Get<UIPushButton>() : nullptr;
  // A refused click reaches neither the object nor the generic handler.
  if (button && !button->TakesClick()) return button->Refuse();
  object->Send(message, argument);
  // The handler is left out when it is the object itself, which would otherwise get the message
  // twice.
  if (s_generic_handler && s_generic_handler != object) s_generic_handler->Send(message, argument);
}

void UIInputCamera::SetSelectionQyr(Object* object) {
  // A waiting request is replaced without starting another routine: asking for A and then B in one
  // frame selects only B.
  if (mNextSelectionQyr) {
    mNextSelectionQyr = object;
    return;
  }
  if (mCurrentSelectionQyr == object) return;
  mNextSelectionQyr = object;
  // With no camera running, the requested object stays waiting, and OnEnable starts the routine
  // once a camera for its layer appears.
  if (s_cameras.empty()) return;
  if (const Ref<UIInputCamera> input = object ? ForLayer(object->Layer()) : Ref(s_cameras.front())) {
    input->StartRoutine(input->ChangeSelectionQyr());
  }
}

Routine UIInputCamera::ChangeSelectionQyr() {
  m_change_pending = true;
  co_await EndOfFrame();
  // After a request for none, a second routine may be waiting; the first has then done the work of both.
  if (std::exchange(m_change_pending, false)) ApplySelection();
}

void UIInputCamera::ApplySelection() {
  // Has to come before the exchange, since it finds the button through mCurrentSelectionQyr;
  // afterwards the old button would keep its blink colour.
  UnBlinkSelectedButton();
  mCurrentSelectionQyr = std::exchange(mNextSelectionQyr, nullptr);
  if (!mCurrentSelectionQyr) return;
  ShowControllerIcon(*mCurrentSelectionQyr);
  ScrollIntoView(*mCurrentSelectionQyr);
}

void UIInputCamera::ShowControllerIcon(const Object& selection) {
  const auto chosen = selection.Get<UIGamepadBinding>();
  if (!chosen || !chosen->controller_icon) return;
  for (const UIGamepadBinding* binding : key_bindings) {
    // Bindings of the same keyCode give up their icons to the chosen one; those of other codes are
    // left alone.
    if (binding && binding != chosen && binding->keyCode == chosen->keyCode) SetShown(binding->controller_icon, false);
  }
  // Comes last, so an icon object that another binding shares still ends up shown.
  chosen->controller_icon->SetActive(true);
}

void UIInputCamera::BlinkSelectedButton() {
  const auto button = SelectedButton();
  if (!button) return;
  button->ShowSelected(true);
  const auto binding = button->Get<UIGamepadBinding>();
  if (!binding || binding->action != UIBindingAction::ClickSelected) return;
  // Mixes from the resting colour, not the present one, so that repeated calls do not drift
  // towards red. The colour moves only while this is called again and again.
  button->TargetWidget()->SetColor(Lerp(button->RestingColor(), kBlinkColor, PingPong(2 * Clock::RealTime(), 1)));
}

void UIInputCamera::UnBlinkSelectedButton() {
  const auto button = SelectedButton();
  if (!button) return;
  button->ShowSelected(false);
  button->TargetWidget()->SetColor(button->RestingColor());
}

// Works at once, unlike SetSelectionQyr, and sends no OnSelect. A routine that is still waiting
// then finds null and leaves nothing selected.
void UIInputCamera::ClearSelection() { s_selected = mCurrentSelectionQyr = mNextSelectionQyr = nullptr; }

void UIInputCamera::AddKeyBindings(Object* object) {
  if (object) object->CollectInTree(key_bindings, Inactive::kInclude);
}

void UIInputCamera::Select(Object* object) {
  // The exchange happens before the message goes out, so s_selected already holds the new object
  // while the old one is told. Selecting the same object again only repeats the true.
  if (s_selected != object) Notify(std::exchange(s_selected, object), "OnSelect", false);
  Notify(object, "OnSelect", true);
}

void UIInputCamera::OnEnable() {
  if (!GetCamera()) return;
  s_cameras.push_back(this);
  // The greatest depth comes first, and equal depths keep the order in which they were enabled.
  // Depth is read only here, so a later change to it does not reorder the list until a camera is
  // enabled.
  std::ranges::stable_sort(s_cameras, std::greater(),
                           [](const UIInputCamera* input) { return input->GetCamera()->depth; });
  // A page that was switched on just before its camera has asked for the selection already.
  if (mNextSelectionQyr && ForLayer(mNextSelectionQyr->Layer()) == this) StartRoutine(ChangeSelectionQyr());
}

void UIInputCamera::OnFrame() {
  // With several cameras running, the pointer would otherwise be processed, and the count lowered,
  // more than once a frame.
  if (s_cameras.empty() || s_cameras.front() != this) return;
  if (s_skip_frames_cnt >= 1) {
    // A count of 5 skips five frames: the fifth clears the input and still returns, and the sixth
    // processes the pointer.
    if (--s_skip_frames_cnt == 0) ClearInputInternal();
    return;
  }
  s_pointers.Process(*GetCamera());
}

void UIInputCamera::OnDisable() { std::erase(s_cameras, this); }

// Both pausing and resuming restart the count.
void UIInputCamera::OnAppPause(bool paused) { s_skip_frames_cnt = kSkippedFrames; }

// The click that gives a window the focus back lands on what is under it, such as the pause menu that the lost focus
// opened: it should press nothing there.
void UIInputCamera::OnAppFocus(bool focused) {
  if (focused) s_skip_frames_cnt = kSkippedFrames;
}

void UIInputCamera::CheckContent(std::vector<std::string>& problems) const {
  const Ref<Camera> camera = GetCamera();
  if (!camera || !camera->orthographic) return problems.push_back("needs an orthographic camera on its object");
  const float distance = -GetObject().Position().z;
  // A camera at z = -10 is 10 away from the widgets, so clip planes at 1 and 5 would be reported.
  if (distance < camera->near_clip || distance > camera->far_clip) {
    problems.push_back("widgets are drawn at z = 0, which is outside this camera's clip range");
  }
}

}  // namespace vantora
