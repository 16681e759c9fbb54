#pragma once

#include "engine/world/component.h"

namespace vantora {

class UIPushButton;

/// Covers an online page while the game is offline, and closes itself when the connection returns.
class InternetErrorGUI : public Component {
 public:
  static void Describe(Type<InternetErrorGUI>& type);

  Ref<UIPushButton> TryAgainButton;  ///< Whatever content binds to the two buttons is replaced.
  Ref<UIPushButton> BackButton;
  Ref<Object> parentPage;

  void TryAgainButtonClick();
  void BackButtonClick() { closeWindow = true; }

  void OnEnable() override;
  void OnFrame() override;

 private:
  bool closeWindow = false;
  bool reload = false;
};

/// Enables the button on its object only while the game is online.
class InternetDepButton : public Component {
 public:
  static void Describe(Type<InternetDepButton>& type);

  void OnFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace vantora
