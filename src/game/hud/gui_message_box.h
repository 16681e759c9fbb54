#pragma once

#include "engine/world/component.h"

namespace vantora {

class UILabel;

/// A text with an OK button.
class GuiMessageBox : public Component {
 public:
  static void Describe(Type<GuiMessageBox>& type);

  Ref<UILabel> message_label;

  void ShowModal(std::string_view text, std::function<void()> on_ok = {});
  void OnClickOK();

 private:
  std::function<void()> OnClickOKDelegate;
};

}  // namespace vantora
