/*
 * Marks the button of the current language when the choice opens, and switches the language after
 * a click. Both routines wait a frame and then walk the list that `Buttons` gathers. The language
 * is taken from the button's name, so renaming a button changes what it chooses; `CheckContent`
 * reports names that do not fit.
 */
#include "game/menus/gui_select_language.h"

#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_push_button.h"
#include "engine/world/type.h"
#include "game/hud/hud_helpers.h"

namespace vantora {

namespace {

constexpr std::size_t kPrefixLength = 10;

}  // namespace

VANTORA_COMPONENT(GuiSelectLanguage);
VANTORA_CLASS_STATE(GuiSelectLanguage, ClassState::StartingValues(GuiSelectLanguage::s_language_changed));

void GuiSelectLanguage::Describe(Type<GuiSelectLanguage>& type) {
  type.Message("OnLanguageSelectedClick", &GuiSelectLanguage::OnLanguageSelectedClick);
}

const std::vector<Ref<UIPushButton>>& GuiSelectLanguage::Buttons() {
  // Gathered on the first call and then kept. Buttons without a toggle are dropped, which is why
  // `ChooseCR` can use the toggle without testing it.
  if (m_buttons.empty()) {
    m_buttons = GetObject().GetAllInTree<UIPushButton>(Inactive::kInclude);
    std::erase_if(m_buttons, [](const UIPushButton* button) { return !button->Get<UICheckToggle>(); });
  }
  return m_buttons;
}

Routine GuiSelectLanguage::MarkCurrentCR() {
  co_await NextFrame();
  for (const UIPushButton* button : Buttons()) {
    // The first name that contains the language wins, so order matters if one language's name is
    // part of another's.
    if (!Contains(button->Name(), UILanguageTable::language())) continue;
    button->GetObject().Send("OnToggleSetTrue");
    SelectByKeys(&button->GetObject());
    break;
  }
}

Routine GuiSelectLanguage::ChooseCR() {
  // The click reaches the toggle after the button.
  co_await NextFrame();
  for (const UIPushButton* button : Buttons()) {
    if (!button->Get<UICheckToggle>()->IsOn() || button->Name().size() <= kPrefixLength) continue;
    s_language_changed = true;
    UILanguageTable::SetLanguage(button->Name().substr(kPrefixLength));
    SelectByKeys(&button->GetObject());
    break;
  }
}

void GuiSelectLanguage::CheckContent(std::vector<std::string>& problems) const {
  const auto& known = UILanguageTable::knownLanguages();
  for (const UICheckToggle* choice : GetObject().GetAllInTree<UICheckToggle>(Inactive::kInclude)) {
    const std::string& name = choice->Name();
    // The minimum keeps `substr` from throwing on names shorter than the prefix.
    if (std::ranges::count(known, name.substr(std::min(kPrefixLength, name.size()))) == 0) {
      problems.push_back(name +
                         " must be ten characters and then a language of the table, or choosing it blanks all texts");
    }
  }
}

}  // namespace vantora
