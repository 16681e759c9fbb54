#pragma once

#include "engine/world/component.h"

namespace vantora {

class UIPushButton;

/// The choice of language. Each choice is a button with a toggle, named with ten characters and then the language:
/// "Language__English".
class GuiSelectLanguage : public Component {
 public:
  static void Describe(Type<GuiSelectLanguage>& type);

  static inline bool s_language_changed = false;  ///< Until the main menu has redrawn.

  void OnLanguageSelectedClick() { StartRoutine(ChooseCR()); }

  void OnEnable() override { StartRoutine(MarkCurrentCR()); }
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  const std::vector<Ref<UIPushButton>>& Buttons();
  Routine MarkCurrentCR();
  Routine ChooseCR();

  std::vector<Ref<UIPushButton>> m_buttons;
};

}  // namespace vantora
