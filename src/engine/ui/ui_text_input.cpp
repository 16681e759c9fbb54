/*
 * Edits one line of text from the keyboard while it has the focus, which at most one input holds
 * through `s_focused`. Keys are read once a frame and go through `SetText`, which cleans the text,
 * shows it and raises `on_change`, just as for text set from code.
 */
#include "engine/ui/ui_text_input.h"

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/ui/ui_gamepad_binding.h"
#include "engine/ui/ui_label.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UITextInput);
VANTORA_CLASS_STATE(UITextInput, ClassState::StartingValues(UITextInput::s_focused));

void UITextInput::Describe(Type<UITextInput>& type) {
  type.Field("text", &UITextInput::m_text)
      .Field("label", &UITextInput::label)
      .Field("placeholder", &UITextInput::placeholder)
      .Field("max_length", &UITextInput::max_length)
      .Field("on_change", &UITextInput::on_change)
      .Field("on_submit", &UITextInput::on_submit)
      .Message("OnClick", &UITextInput::OnClick)
      .Message("OnSelect", &UITextInput::OnSelect);
}

void UITextInput::SetText(std::string_view text) {
  // Working in code points makes `max_length` count characters and not bytes, and keeps the cut
  // from splitting one.
  std::u32string codes = ToCodePoints(text);
  // Drops line breaks, tabs and other control characters.
  std::erase_if(codes, [](char32_t code) { return code < ' '; });
  if (max_length > 0 && std::ssize(codes) > max_length) codes.resize(max_length);
  if (!Change(m_text, ToUtf8(codes))) return;
  Show();
  on_change.Raise();
}

void UITextInput::SetFocus(bool focus) {
  if (focus == HasFocus() || (focus && !IsRunning())) return;
  // The previous holder must let go first; done later, its release would clear `s_focused` and
  // switch typing off again.
  if (focus) DropFocus();
  s_focused = focus ? this : nullptr;
  m_focus_frame = Clock::FrameCount();
  Input::SetTyping(focus);
  Show();
}

void UITextInput::DropFocus() {
  if (s_focused) s_focused->SetFocus(false);
}

void UITextInput::OnLateFrame() {
  // The key that gave it the focus is not meant for it.
  if (!HasFocus() || Clock::FrameCount() == m_focus_frame) return;
  // The caret shows for the first half of each second, and the label is only written when that
  // changes.
  if (Change(m_caret_shown, Repeat(Clock::RealTime(), 1) < 0.5f)) Show();
  ReadKeys();
}

void UITextInput::ReadKeys() {
  if (Input::Repeated(Key::Backspace) && !m_text.empty()) {
    std::u32string codes = ToCodePoints(m_text);
    codes.pop_back();
    SetText(ToUtf8(codes));
  }
  if (!Input::TypedText().empty()) SetText(m_text + Input::TypedText());

  const bool submit = Input::Pressed(Key::Return) || Input::Pressed(Key::KeypadEnter) || Input::Pressed(Key::PadA);
  const bool leave = submit || Input::Pressed(Key::Escape) || Input::Pressed(Key::PadB);
  // Keys that were typed here must not reach a binding once the focus is gone.
  UIGamepadBinding::ClearKeys();
  if (!leave) return;
  m_ignore_release = true;
  // The focus goes before the event, so a listener may give it to an input again without losing it
  // here.
  SetFocus(false);
  if (submit) on_submit.Raise();
}

void UITextInput::Show() {
  SetShown(placeholder, m_text.empty() && !HasFocus());
  if (!label) return;
  // What was typed must show as it is and not be read as markup.
  label->SetMarkup(false);
  label->SetText(!HasFocus() ? m_text : m_text + (m_caret_shown ? "|" : " "));
}

}  // namespace vantora
