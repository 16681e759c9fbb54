/*
 * Collects the triggers ahead of the flying camera, sorts them by z and fires each with
 * OnTriggerEnterMy as the camera reaches it. OnResolveTriggers fills trigger_list;
 * FirePassedTriggers walks it with the cursor m_trigger_ix and counts on the sorting to stop
 * early. SeekTriggers prepares a start at a level part: it switches off what belongs to other
 * parts, then moves camera and cursor to the part's start or to a boss. The seek also relies on
 * the sorted list, so the list has to be resolved first.
 */
#include <algorithm>

#include "engine/base/text.h"
#include "game/core/layers.h"
#include "game/destruction/bonus_manager.h"
#include "game/enemies/attack_spline.h"
#include "game/player/camera_movement.h"
#include "game/progress/achievements.h"
#include "game/rendering/render_settings_my.h"
#include "game/scripting/trigger_animation_linker.h"

namespace vantora {
namespace {

constexpr std::string_view kPartPrefix = "level_part_";
constexpr int kLastPart = 100;
constexpr float kUnmarkedPartLength = 3000;

// Matches anywhere in the name. A null trigger gives false, so empty list entries can be passed
// in.
bool IsNamed(const Object* trigger, std::string_view part_of_name) {
  return trigger && Contains(trigger->Name(), part_of_name);
}

/// Pinned spawners and the children of an animation linker are fired by their owners.
bool IsRailTrigger(const Object& object) {
  if (object.Layer() != kLayerCameraTrigger) return false;
  const Ref<attack_spline> spawner = object.Get<attack_spline>();
  if (spawner && spawner->pin_index != -1) return false;
  return !object.Parent() || !object.Parent()->Get<TriggerAnimationLinker>();
}

struct PartMarkers {
  Ref<Object> start;
  Ref<Object> end;
};

/// Leaves on what lies between the part's markers, what is named for it, and the end marker's children.
PartMarkers SwitchOffOtherParts(const std::vector<Ref<Object>>& triggers, const std::string& part_name, bool is_first) {
  const std::string start_name = part_name + "_start";
  const std::string end_name = part_name + "_end";
  PartMarkers markers;
  for (const Ref<Object>& trigger : triggers) {
    if (!trigger) continue;
    bool foreign = IsNamed(trigger, kPartPrefix);
    // Before the start marker everything is foreign, even the marker itself in the step that finds
    // it; its name contains part_name, which keeps it on below. Part 1 looks for no start, so
    // unnamed triggers from the top of the list stay on.
    if (!is_first && !markers.start) {
      if (IsNamed(trigger, start_name)) markers.start = trigger;
      foreign = true;
    } else if (!markers.end) {
      if (IsNamed(trigger, end_name)) markers.end = trigger;
    } else if (trigger->Parent() != markers.end) {
      foreign = true;
    }
    // The name has the last word: for part 2, "level_part_2_intro" ahead of the start stays on,
    // while "level_part_3_x" goes off even between the markers.
    if (foreign && !IsNamed(trigger, part_name)) trigger->SetActive(false);
  }
  return markers;
}

void CenterClouds(float z) {
  const Ref<RenderSettingsMy> settings = RenderSettingsMy::s_instance;
  if (!settings || !settings->camera_cloud) return;
  Object& camera = settings->camera_cloud->GetObject();
  camera.SetPosition(WithZ(camera.Position(), z));
}

}  // namespace

// Gives -1, 0 or 1: z 30 against 50 is a gap of -20, so 0 - 1 = -1. Neither pointer may be null.
int camera_movement::TriggerComparer(const Object* a, const Object* b) {
  const float gap = a->Position().z - b->Position().z;
  return (gap > 0) - (gap < 0);
}

int camera_movement::OnResolveTriggers() {
  const Ref<Object> cell = FindWithTag("Cell");
  const Ref<Object> main_camera = FindWithTag("MainCamera");
  const Ref<camera_movement> rail = main_camera ? main_camera->Get<camera_movement>() : nullptr;
  if (!cell || !rail) return 0;

  std::vector<Ref<Object>>& triggers = rail->trigger_list;
  triggers.clear();
  for (const Ref<Object>& object : ActiveObjects()) {
    if (IsRailTrigger(*object) && TriggerComparer(object, cell) > 0) triggers.push_back(object);
  }
  // Triggers at the same z keep the order in which ActiveObjects gave them.
  std::ranges::stable_sort(triggers, [](const Object* a, const Object* b) { return TriggerComparer(a, b) < 0; });
  return static_cast<int>(triggers.size());
}

// A receiver may move the cursor or stop the firing, so both are read again after each message.
void camera_movement::FirePassedTriggers() {
  while (m_triggers_enabled && m_trigger_ix < std::ssize(trigger_list)) {
    // Suppose a receiver sets the cursor from 7 back to 3: the increment makes it 4, which is not
    // above 7, so this call ends and the next goes on from 4.
    const int reached = m_trigger_ix;
    if (const Ref<Object> trigger = trigger_list[reached]) {
      // With the camera at 100 and an offset of 50, a trigger at 149 fires and one at 150 waits.
      // Those behind it in the list lie no nearer, so the walk can end here.
      if (trigger->Position().z >= s_camera_pos.z + s_trigger_activation_offset) return;
      trigger->Send("OnTriggerEnterMy");
    }
    // Going on from further back would come to the same trigger again, for ever.
    if (++m_trigger_ix <= reached) return;
  }
}

void camera_movement::SeekTrigger(const Object* trigger) {
  const auto found = std::ranges::find(trigger_list, trigger, &Ref<Object>::Get);
  if (trigger && found != trigger_list.end()) m_trigger_ix = static_cast<int>(found - trigger_list.begin());
}

void camera_movement::SeekTriggers(int level_part) {
  if (!m_triggers_enabled) return;
  m_trigger_ix = 0;
  const int part = Clamp(level_part, 1, kLastPart);
  const std::string part_name = std::string(kPartPrefix) + std::to_string(part);
  const PartMarkers markers = SwitchOffOtherParts(trigger_list, part_name, part == 1);

  const Ref<Object> boss = SeekBoss();
  const Ref<Object> start = boss ? boss : markers.start ? markers.start : Ref<Object>(GetObject());
  const float start_z = start->Position().z;
  // A start at 6000 without an end marker gives 9000, which puts the clouds at 7500.
  const float end_z = markers.end ? markers.end->Position().z : start_z + kUnmarkedPartLength;
  if (BonusManager::s_instance) BonusManager::s_instance->Init(start_z);
  CenterClouds((start_z + end_z) / 2);

  if (part > 1 && !boss) SeekPartStart(part_name);
  if (m_trigger_ix >= std::ssize(trigger_list)) m_trigger_ix = 0;
}

Ref<Object> camera_movement::SeekBoss() {
  if (!Achievements::HasPlayingEventFlag(EventFlag::EF_BOSS_ONLY)) return nullptr;
  for (int i = 0; i < std::ssize(trigger_list); ++i) {
    const Ref<Object> trigger = trigger_list[i];
    if (!IsNamed(trigger, "event_boss_only_2019")) continue;
    JumpTo(*trigger);
    // JumpTo has already fired this trigger, so the cursor goes one past it.
    m_trigger_ix = i + 1;
    return trigger;
  }
  return nullptr;
}

// What is named for the part but lies before its start sets the scene for it, and fires at once.
void camera_movement::SeekPartStart(const std::string& part_name) {
  const std::string start_name = part_name + "_start";
  // The increment also runs after the start is found, so FirePassedTriggers does not fire it a
  // second time.
  for (bool arrived = false; !arrived && m_trigger_ix < std::ssize(trigger_list); ++m_trigger_ix) {
    const Ref<Object> trigger = trigger_list[m_trigger_ix];
    arrived = IsNamed(trigger, start_name);
    if (arrived) {
      JumpTo(*trigger);
    } else if (IsNamed(trigger, part_name)) {
      trigger->Send("OnTriggerEnterMy");
    }
  }
}

void camera_movement::JumpTo(Object& trigger) {
  s_camera_pos_without_player_offset.z = trigger.Position().z;
  GetObject().SetPosition(WithZ(GetObject().Position(), trigger.Position().z));
  trigger.Send("OnTriggerEnterMy");
}

}  // namespace vantora
