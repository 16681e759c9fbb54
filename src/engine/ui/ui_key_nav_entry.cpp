/*
 * Steers the key selection with the arrow and tab keys. The static NavigationKeyDown offers a key
 * to the enabled entries of the active group until one of them uses it. That entry steps its
 * slider, or finds a target through its explicit links and, failing those, by a search in the
 * key's direction. Depending on its flags it then sends the target a click, selects it through
 * UIInputCamera, or both.
 */
#include "engine/ui/ui_key_nav_entry.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_gamepad_binding.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_stage.h"
#include "engine/ui/ui_text_input.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

/// The cosine of 45 degrees, a little generously.
constexpr float kLeastAlignment = 0.707f;

// In the order of enabling, which settles ties: the first to match a key or a distance wins.
std::vector<Ref<UIKeyNavEntry>> s_entries;

}  // namespace

VANTORA_COMPONENT(UIKeyNavEntry);
VANTORA_CLASS_STATE(UIKeyNavEntry, ClassState::StartingValues(UIKeyNavEntry::s_active_group));

void UIKeyNavEntry::Describe(Type<UIKeyNavEntry>& type) {
  type.Field("onUp", &UIKeyNavEntry::onUp)
      .Field("onDown", &UIKeyNavEntry::onDown)
      .Field("onLeft", &UIKeyNavEntry::onLeft)
      .Field("onRight", &UIKeyNavEntry::onRight)
      .Field("onClick", &UIKeyNavEntry::onClick)
      .Field("constraint", &UIKeyNavEntry::constraint)
      .Field("startsSelected", &UIKeyNavEntry::startsSelected)
      .Field("startsSelectedForced", &UIKeyNavEntry::startsSelectedForced)
      .Field("send_on_click", &UIKeyNavEntry::send_on_click)
      .Field("has_toggle", &UIKeyNavEntry::has_toggle)
      .Field("group", &UIKeyNavEntry::group)
      .Static("s_active_group", &s_active_group)
      .Message("OnSelectQyr", &UIKeyNavEntry::OnSelectQyr)
      .Message("SelectOtherButtonQyr", &UIKeyNavEntry::SelectOtherButtonQyr)
      .Message("OnClick", &UIKeyNavEntry::OnClick);
}

void UIKeyNavEntry::NavigationKeyDown(int key) {
  // Letters that steer are just letters while the player types.
  if (UITextInput::AnyHasFocus()) return;
  UIStage::Layout();
  // Walks a copy, because handling a key can enable or disable entries and so change the list.
  for (UIKeyNavEntry* entry : std::vector(s_entries)) {
    if (!entry || entry->group != s_active_group) continue;
    const auto toggle = entry->Get<UICheckToggle>();
    // An entry with a toggle answers while its toggle is on, wherever the key selection is; the
    // others answer only while selected.
    const bool asked =
        entry->has_toggle ? toggle && toggle->IsOn() : UIInputCamera::selectedObjectQyr() == &entry->GetObject();
    if (asked && entry->NavigationKeyDownInternal(key)) return;
  }
}

bool UIKeyNavEntry::NavigationKeyDownInternal(int key) {
  if (!IsRunning() || !UIInputCamera::CurrentCamera()) return false;
  // A slider keeps left and right for itself, so those arrows do not lead away from it. Up, down
  // and tab still do.
  if (const auto slider = Get<UISlider>(); slider && (key == kLeftArrow || key == kRightArrow)) {
    if (key == kLeftArrow) {
      slider->StepDown();
    } else {
      slider->StepUp();
    }
    return true;
  }
  const Ref<Object> target = TargetFor(key);
  if (!target) return false;
  // Both ends must have the flag. Otherwise the key counts as unused, and the next entry is asked.
  if (send_on_click) {
    const auto entry = target->Get<UIKeyNavEntry>();
    if (!entry || !entry->send_on_click) return false;
    // Goes straight to the target, without the button test and the generic handler of
    // UIInputCamera::Notify.
    target->Send("OnClick");
  }
  // Among toggles, the one that is on answers the next key, so the key selection stays where it
  // was.
  if (!has_toggle) UIInputCamera::SetSelectionQyr(target);
  return true;
}

Ref<Object> UIKeyNavEntry::TargetFor(int key) const {
  switch (key) {
    case kUpArrow: return GetUp();
    case kDownArrow: return GetDown();
    case kRightArrow: return GetRight();
    case kLeftArrow: return GetLeft();
    case kTab: break;
    default: return nullptr;
  }
  // Tab takes the first neighbour there is: at the end of a row, with nothing to the right, it
  // goes down. Shift reverses the order to left, up, down, right.
  std::array order{GetRight(), GetDown(), GetUp(), GetLeft()};
  if (Input::Held(Key::LeftShift) || Input::Held(Key::RightShift)) std::ranges::reverse(order);
  const auto found = std::ranges::find_if(order, [](const Object* object) { return object; });
  return found == order.end() ? nullptr : *found;
}

Ref<Object> UIKeyNavEntry::GetLeft() const { return Neighbour(&UIKeyNavEntry::onLeft, -kRight); }

Ref<Object> UIKeyNavEntry::GetRight() const { return Neighbour(&UIKeyNavEntry::onRight, kRight); }

Ref<Object> UIKeyNavEntry::GetUp() const { return Neighbour(&UIKeyNavEntry::onUp, kUp); }

Ref<Object> UIKeyNavEntry::GetDown() const { return Neighbour(&UIKeyNavEntry::onDown, -kUp); }

// Follows one kind of link past inactive objects: if onRight leads to an inactive B whose own
// onRight is C, the result is C.
Ref<Object> UIKeyNavEntry::Neighbour(Ref<Object> UIKeyNavEntry::*link, Vec3 direction) const {
  std::vector<Object*> visited;
  // The visited list ends the walk when inactive objects link in a circle.
  for (Object* next = this->*link; next && std::ranges::find(visited, next) == visited.end();) {
    if (next->IsActive()) return next;
    visited.push_back(next);
    const UIKeyNavEntry* entry = next->Get<UIKeyNavEntry>();
    next = entry ? (entry->*link).Get() : nullptr;
  }
  const auto excluding = direction.x != 0 ? UINavConstraint::Vertical : UINavConstraint::Horizontal;
  // The constraint limits only the search; an explicit link is followed whatever it says. Explicit
  // rules out searching altogether, and Vertical rules it out for left and right.
  return constraint == UINavConstraint::Explicit || constraint == excluding ? nullptr : Search(direction);
}

Ref<Object> UIKeyNavEntry::Search(Vec3 direction) const {
  const Object& object = GetObject();
  const Vec3 center = CenterOf(object);
  // Being off to the side counts double.
  const Vec3 weight = direction.x != 0 ? Vec3(1, 2, 1) : Vec3(2, 1, 1);
  Ref<Object> nearest;
  float least = kInfinity;
  for (const UIKeyNavEntry* entry : s_entries) {
    if (entry == this || entry->group != group) continue;
    // Only the search passes over disabled buttons; an explicit link can still lead to one.
    if (const auto button = entry->Get<UIPushButton>(); button && !button->IsEnabled()) continue;
    // Measured along this object's own axes, so that a turned menu is steered the way it is
    // turned.
    const Vec3 offset = object.DirectionToLocal(CenterOf(entry->GetObject()) - center);
    // Going right, an entry at (100, 50) passes with a cosine of 0.89 but counts as 100² + 100² =
    // 20000, so one at (130, 0) with 16900 is preferred although it is farther away.
    if (Dot(direction, Normalized(offset)) < kLeastAlignment || LengthSq(offset * weight) >= least) continue;
    nearest = entry->GetObject();
    least = LengthSq(offset * weight);
  }
  return nearest;
}

// Besides selecting the object, this makes its group the one that gets the keys.
void UIKeyNavEntry::OnSelectQyr() {
  UIInputCamera::s_scheme = UIControlScheme::kController;
  UIInputCamera::SetSelectionQyr(&GetObject());
  s_active_group = group;
}

void UIKeyNavEntry::SelectOtherButtonQyr() {
  // The first active link in this order gets the selection. Unlike Neighbour, this does not look
  // beyond an inactive one, and without an active link nothing happens.
  for (Object* neighbour : {onUp, onDown, onLeft, onRight}) {
    if (!neighbour || !neighbour->IsActive()) continue;
    neighbour->Send("OnSelectQyr");
    return;
  }
}

void UIKeyNavEntry::OnClick() {
  // A click can so pass the selection on, even into another group, since OnSelectQyr also switches
  // the active group.
  if (onClick) onClick->Send("OnSelectQyr");
}

// The arrows only move the selection: what clicks the selected button is a binding of the accept code.
void UIKeyNavEntry::CheckContent(std::vector<std::string>& problems) const {
  if (has_toggle || !Get<UIPushButton>() || Get<UISlider>()) return;
  if (!UIGamepadBinding::ClicksOnAccept(GetObject())) {
    problems.push_back("a button reached by the arrows needs a UIGamepadBinding of keyCode 95 that clicks it");
  }
}

void UIKeyNavEntry::OnEnable() {
  s_entries.push_back(this);
  const Ref<Object> selection = UIInputCamera::selectedObjectQyr();
  // startsSelected gives way to a selection that is still active; startsSelectedForced does not.
  // The request is applied at the end of the frame, so of several entries enabled together the
  // last to ask is selected.
  if (startsSelectedForced || (startsSelected && !(selection && selection->IsActive()))) OnSelectQyr();
}

void UIKeyNavEntry::OnDisable() { std::erase(s_entries, this); }

}  // namespace vantora
