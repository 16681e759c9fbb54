#include "game/core/saving_notice.h"

#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_localized_label.h"
#include "engine/world/asset.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {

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
    SetText(s_instance->text,
            problem + " The game saves as soon as it can; until then, what is played is lost if the game ends.");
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
