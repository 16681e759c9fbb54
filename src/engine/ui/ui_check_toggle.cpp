/*
 * Keeps the state of a check box and shows it, by its mark and two lists of objects, before
 * raising its events. Toggles find the others of their group through a list of those enabled,
 * which `OnEnable` and `OnDisable` keep. `SetOn` applies any change, while clicks and messages to
 * switch off go through the stricter `OnToggleSetFalse`.
 */
#include "engine/ui/ui_check_toggle.h"

#include <algorithm>

#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

std::vector<UICheckToggle*> s_running;

}  // namespace

VANTORA_COMPONENT(UICheckToggle);

void UICheckToggle::Describe(Type<UICheckToggle>& type) {
  type.Field("on", &UICheckToggle::m_on)
      .Field("group", &UICheckToggle::group)
      .Field("can_be_none", &UICheckToggle::can_be_none)
      .Field("interactive", &UICheckToggle::interactive)
      .Field("mark", &UICheckToggle::mark)
      .Field("shown_when_on", &UICheckToggle::shown_when_on)
      .Field("shown_when_off", &UICheckToggle::shown_when_off)
      .Field("on_change", &UICheckToggle::on_change)
      .Field("on_checked", &UICheckToggle::on_checked)
      .Field("on_unchecked", &UICheckToggle::on_unchecked)
      .Message("OnClick", &UICheckToggle::OnClick)
      .Message("OnToggleSetTrue", &UICheckToggle::OnToggleSetTrue)
      .Message("OnToggleSetFalse", &UICheckToggle::OnToggleSetFalse);
}

void UICheckToggle::SetOn(bool on) {
  if (on && group != 0) {
    // The loop runs over a copy, since a handler raised by `SetOn(false)` may enable or disable
    // toggles and so alter `s_running`. Rivals go off first, so their events come before this
    // one's.
    for (const Ref<UICheckToggle>& other : std::vector<Ref<UICheckToggle>>(s_running.begin(), s_running.end())) {
      if (other && other != this && other->group == group) other->SetOn(false);
    }
  }
  if (!Change(m_on, on)) return;
  ShowState();
  on_change.Raise();
  (on ? on_checked : on_unchecked).Raise();
}

void UICheckToggle::OnClick() {
  if (TakesPointer()) {
    if (m_on) {
      OnToggleSetFalse();
    } else {
      SetOn(true);
    }
  }
}

void UICheckToggle::OnToggleSetFalse() {
  // In a group that needs a choice, the one that is on stays on once `OnStart` has run.
  if (group == 0 || can_be_none || !m_has_started) SetOn(false);
}

void UICheckToggle::ShowState() {
  if (mark) mark->SetAlpha(m_on ? 1 : 0);
  SetAllActive(shown_when_on, m_on);
  SetAllActive(shown_when_off, !m_on);
}

void UICheckToggle::OnEnable() {
  // Another of its group may have been chosen while it was away.
  const auto is_rival = [this](const UICheckToggle* other) { return other->group == group && other->m_on; };
  // Must come before the toggle joins the list, or it would find itself as its own rival.
  if (m_on && group != 0 && std::ranges::any_of(s_running, is_rival)) SetOn(false);
  s_running.push_back(this);
  ShowState();
}

void UICheckToggle::OnDisable() { std::erase(s_running, this); }

}  // namespace vantora
