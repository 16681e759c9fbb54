/*
 * Turns the active children of a stage into a sorted list of things to launch, and joins numbered
 * attacks into timed chains. Sorting has to come before linking, because a link is judged by its
 * index and by the entry just before it. `CheckContent` works on the children directly and doesn't
 * need `InitGroup`.
 */
#include "game/enemies/survival_attack_group.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/world/type.h"
#include "game/core/layers.h"
#include "game/enemies/attack_spline.h"
#include "game/player/camera_movement.h"
#include "game/scripting/trigger.h"

namespace vantora {
namespace {

/// The 2 of "Air_#2"; 0 for a name that is no link of a chain.
int LinkNumber(std::string_view name) {
  constexpr std::string_view kMark = "_#";
  const std::size_t mark = name.find(kMark);
  // A mark without a readable number also gives 0, and anything below 2 starts no link.
  return mark == name.npos ? 0 : ParseNumber<int>(name.substr(mark + kMark.size())).value_or(0);
}

}  // namespace

// Needs one of the two references, which `InitGroup` makes sure of. An attack takes precedence
// over a trigger.
const std::string& SurvivalAttackInfo::Name() const {
  return attack_template ? attack_template->Name() : trigger->Name();
}

VANTORA_COMPONENT(SurvivalAttackGroup);

void SurvivalAttackGroup::Describe(Type<SurvivalAttackGroup>& type) { type.Field("time", &SurvivalAttackGroup::time); }

void SurvivalAttackGroup::InitGroup() {
  // A repeated call rebuilds the list, so use counts and links start afresh.
  m_attack_templates.clear();
  for (const Object* child : GetObject().Children()) {
    const SurvivalAttackInfo entry{child->Get<attack_spline>(), child->Get<Trigger>()};
    if (child->IsActiveSelf() && (entry.attack_template || entry.trigger)) m_attack_templates.push_back(entry);
  }
  if (m_attack_templates.empty()) return GetObject().SetActive(false);
  // Stable, so entries with equal names keep the order of the children.
  std::ranges::stable_sort(m_attack_templates, NameLess, &SurvivalAttackInfo::Name);
  for (int i = 1; i < std::ssize(m_attack_templates); ++i) LinkToPrevious(i);
}

void SurvivalAttackGroup::LinkToPrevious(int index) {
  SurvivalAttackInfo& entry = m_attack_templates[index];
  SurvivalAttackInfo& previous = m_attack_templates[index - 1];
  const int link = LinkNumber(entry.Name());
  // Only two attacks can be linked, not triggers. A number too high for its index is refused, as
  // the chain would start before the list: link 3 at index 1 would give -1.
  if (!entry.attack_template || !previous.attack_template || link < 2 || link > index + 1) return;

  const float gap =
      entry.attack_template->GetObject().Position().z - previous.attack_template->GetObject().Position().z;
  previous.use_next_attack = true;
  // Attacks 60 units apart at a rail speed of 20 follow each other after 3 seconds. One placed
  // behind its predecessor, or a rail that stands still, gives no delay.
  previous.next_attack_delay = camera_movement::s_speed != 0 ? std::max(gap / camera_movement::s_speed, 0.f) : 0;
  // For link 3 at index 4 the chain starts at index 2.
  entry.chain_attack_start_ix = index - link + 1;
}

// Inactive children are checked as well, though `InitGroup` leaves them out.
void SurvivalAttackGroup::CheckContent(std::vector<std::string>& problems) const {
  for (const Object* child : GetObject().Children()) {
    const Ref<Trigger> trigger = child->Get<Trigger>();
    const bool is_attack = child->Get<attack_spline>();
    if ((is_attack || trigger) && child->Layer() == kLayerCameraTrigger) {
      problems.push_back(child->Name() + " must not be on layer 19, or the rail fires it too");
    }
    if (!is_attack && trigger && !trigger->survival)
      problems.push_back(child->Name() + "'s trigger needs survival set");
    // The group runs again at each round, and a counted trigger would be spent after the first.
    if (!is_attack && trigger && trigger->trigger_count != Trigger::kUnlimited)
      problems.push_back(child->Name() + "'s trigger needs a trigger_count of -1, or it fires in the first round only");
    // As text, "Air_#10" comes before "Air_#2", while linking relies on the links standing in the
    // order of their numbers.
    if (LinkNumber(child->Name()) > 9)
      problems.push_back(child->Name() + " sorts out of order: a chain has nine links at most");
  }
}

}  // namespace vantora
