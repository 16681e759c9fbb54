#pragma once

#include "engine/ui/ui_control.h"
#include "engine/world/event.h"

namespace vantora {

class UIWidget;

/// A check box or, in a group, one of several choices. Setting it from code raises its events too.
class UICheckToggle : public UIControl {
 public:
  static void Describe(Type<UICheckToggle>& type);

  int group = 0;             ///< Of the running toggles with one number other than 0, only one is on.
  bool can_be_none = false;  ///< A click may switch off the one of its group that is on.
  bool interactive = true;   ///< False for a mere indicator.
  Ref<UIWidget> mark;        ///< Transparent while it is off.
  std::vector<Ref<Object>> shown_when_on;
  std::vector<Ref<Object>> shown_when_off;
  Event on_change;
  Event on_checked;
  Event on_unchecked;

  bool IsOn() const { return m_on; }
  void SetOn(bool on);
  void OnClick();
  void OnToggleSetTrue() { SetOn(true); }
  void OnToggleSetFalse();

  bool TakesPointer() const override { return interactive && IsEnabled(); }
  void OnEnable() override;
  void OnStart() override { m_has_started = true; }
  void OnDisable() override;

 private:
  void ShowState();

  bool m_on = false;
  bool m_has_started = false;
};

}  // namespace vantora
