#include "game/hud/gui_message_box.h"

#include "engine/ui/ui_label.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(GuiMessageBox);

void GuiMessageBox::Describe(Type<GuiMessageBox>& type) {
  type.Field("message_label", &GuiMessageBox::message_label).Message("OnClickOK", &GuiMessageBox::OnClickOK);
}

void GuiMessageBox::ShowModal(std::string_view text, std::function<void()> on_ok) {
  SetText(message_label, text);
  OnClickOKDelegate = std::move(on_ok);
  GetObject().SetActive(true);
}

void GuiMessageBox::OnClickOK() {
  // A copy, because the action may show the box again and so replace itself.
  if (const auto action = OnClickOKDelegate) action();
  GetObject().SetActive(false);
}

}  // namespace vantora
