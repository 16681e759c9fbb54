/*
 * Handlers and frame updates cooperate through two flags, `closeWindow` and `reload`. A click only
 * sets a flag, and the next `OnFrame` acts on it by hiding the object or asking the
 * `ConnectionChecker` for a new check. `InternetDepButton` keeps no state and reads the checker
 * afresh every frame.
 */
#include "game/menus/internet_error_gui.h"

#include "engine/ui/ui_push_button.h"
#include "engine/world/type.h"
#include "game/online/connection_checker.h"

namespace vantora {

VANTORA_COMPONENT(InternetErrorGUI);

void InternetErrorGUI::Describe(Type<InternetErrorGUI>& type) {
  type.Field("TryAgainButton", &InternetErrorGUI::TryAgainButton)
      .Field("BackButton", &InternetErrorGUI::BackButton)
      .Field("parentPage", &InternetErrorGUI::parentPage)
      .Message("TryAgainButtonClick", &InternetErrorGUI::TryAgainButtonClick)
      .Message("BackButtonClick", &InternetErrorGUI::BackButtonClick);
}

void InternetErrorGUI::OnEnable() {
  // Drops requests left from the last showing, which could otherwise close the window on its first
  // frame.
  closeWindow = reload = false;
  if (TryAgainButton) TryAgainButton->on_click.bindings = {{this, "TryAgainButtonClick"}};
  if (BackButton) BackButton->on_click.bindings = {{this, "BackButtonClick"}};
}

void InternetErrorGUI::TryAgainButtonClick() { (ConnectionChecker::Connected() ? closeWindow : reload) = true; }

void InternetErrorGUI::OnFrame() {
  if (closeWindow) {
    closeWindow = reload = false;
    return GetObject().SetActive(false);
  }
  // The instance is tested first, so without a checker `reload` stays set and the request waits.
  if (ConnectionChecker::Instance() && std::exchange(reload, false)) ConnectionChecker::Instance()->CheckConnection();
  // Closing happens one frame later. A Back click is not lost to this assignment, since the flag
  // is tested at the top of the frame.
  closeWindow = ConnectionChecker::Connected();
}

VANTORA_COMPONENT(InternetDepButton);

void InternetDepButton::Describe(Type<InternetDepButton>& type) {}

void InternetDepButton::OnFrame() {
  if (const Ref<UIPushButton> button = Get<UIPushButton>())
    button->SetEnabled(ConnectionChecker::FirstTimeChecked() && ConnectionChecker::Connected());
}

void InternetDepButton::CheckContent(std::vector<std::string>& problems) const {
  if (!Get<UIPushButton>()) problems.push_back("InternetDepButton needs a UIPushButton on its object");
}

}  // namespace vantora
