#pragma once

#include "engine/ui/ui_control.h"
#include "engine/world/event.h"

namespace vantora {

class UILabel;

/// One line of typed text. A click gives it the keyboard; Return or pad A submits, and Escape, pad B or a press
/// elsewhere just gives the keyboard back.
class UITextInput : public UIControl {
 public:
  static void Describe(Type<UITextInput>& type);

  Ref<UILabel> label;
  Ref<Object> placeholder;  ///< Shown while it is empty and has no focus.
  int max_length = 0;       ///< In characters; 0 is no limit.
  Event on_change;
  Event on_submit;

  const std::string& Text() const { return m_text; }
  void SetText(std::string_view text);
  bool HasFocus() const { return s_focused == this; }
  void SetFocus(bool focus);
  static bool AnyHasFocus() { return s_focused; }
  static void DropFocus();

  void OnClick() { SetFocus(true); }
  /// The toolkit's own selection has come to it or left it.
  void OnSelect(bool selected) { SetFocus(selected); }
  /// True once after a key has ended the typing, so that the release of that key does not begin it again.
  bool TakeIgnoreMark() { return std::exchange(m_ignore_release, false); }

  void OnEnable() override { Show(); }
  void OnLateFrame() override;
  void OnDisable() override { SetFocus(false); }

 private:
  void ReadKeys();
  void Show();

  static inline Ref<UITextInput> s_focused;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  std::string m_text;
  std::int64_t m_focus_frame = 0;
  bool m_caret_shown = false;
  bool m_ignore_release = false;
};

}  // namespace vantora
