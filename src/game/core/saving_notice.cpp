#include "game/core/saving_notice.h"

#include <initializer_list>
#include <string_view>

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_localized_label.h"
#include "engine/world/asset.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

/// The text in the player's language, with each "{}" in turn given the next of `values`: a translation that leaves
/// one out shows the rest all the same.
std::string Filled(std::string_view key, std::initializer_list<std::string_view> values) {
  std::string text = UILanguageTable::GetAsWritten(key);
  std::size_t from = 0;
  for (const std::string_view value : values) {
    const std::size_t at = text.find("{}", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, value);
    from = at + value.size();
  }
  return text;
}

/// What is wrong, and what the player can do about it.
std::string NoticeText() {
  const Stores::Refusal& refusal = Stores::LastRefusal();
  const std::string problem = refusal.full ? Filled("SID_Saving_Full", {Stores::Folder()})
                                           : Filled("SID_Saving_Failed", {Stores::Folder(), refusal.reason});
  return problem + " " + UILanguageTable::GetAsWritten("SID_Saving_Until");
}

}  // namespace

VANTORA_COMPONENT(SavingNotice);
VANTORA_COMPONENT(SavedNote);
VANTORA_CLASS_STATE(SavingNotice, ClassState::StartingValues(SavingNotice::s_instance));

void SavingNotice::Describe(Type<SavingNotice>& type) { type.Field("text", &SavingNotice::text); }

void SavingNotice::Watch() { [[maybe_unused]] static const bool kHooked = Frame::Hook(Phase::kInput, Follow); }

void SavingNotice::Follow() {
  const std::string& problem = Stores::Problem();
  if (!s_instance) {
    if (problem.empty()) return;
    const Ref<Object> look = Resources::LoadTemplate("persistent/saving_notice");
    if (!look) return;
    const Ref<Object> object = look->Copy();
    object->KeepAcrossScenes();
    s_instance = object->GetOrAdd<SavingNotice>();
  }
  s_instance->GetObject().SetActive(!problem.empty());
  if (!problem.empty()) {
    // Each frame, so that a language chosen meanwhile shows at once.
    SetText(s_instance->text, NoticeText());
  }
}

void SavedNote::Describe(Type<SavedNote>& type) {
  type.Field("saved_key", &SavedNote::saved_key).Field("unsaved_key", &SavedNote::unsaved_key);
}

void SavedNote::OnFrame() {
  const Ref<UILocalizedLabel> label = GetObject().Get<UILocalizedLabel>();
  const std::string& wanted = Stores::Problem().empty() ? saved_key : unsaved_key;
  if (!label || label->key == wanted) return;
  label->key = wanted;
  label->OnLocalize();
}

}  // namespace vantora
