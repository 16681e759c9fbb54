/*
 * Registers the marker components and names the fields and messages of those that have any;
 * TriggerGizmos and WorldClipper have neither and are only registered.
 */
#include "game/scripting/level_markers.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(TriggerGizmos);
VANTORA_COMPONENT(WorldClipper);
VANTORA_COMPONENT(AnimationGizmo);
VANTORA_COMPONENT(EventFog);
VANTORA_COMPONENT(EventLoadScene);
VANTORA_COMPONENT(EventMissionStart);
VANTORA_COMPONENT(EventShowText);

void AnimationGizmo::Describe(Type<AnimationGizmo>& type) { type.Field("child_obj", &AnimationGizmo::child_obj); }

void EventFog::Describe(Type<EventFog>& type) { type.Field("fog_intensity", &EventFog::fog_intensity); }

void EventLoadScene::Describe(Type<EventLoadScene>& type) { type.Field("mission_id", &EventLoadScene::mission_id); }

// The message is registered although its handler is empty, so running the object still finds a
// method to call.
void EventMissionStart::Describe(Type<EventMissionStart>& type) {
  type.Message("OnRunEvent", &EventMissionStart::OnRunEvent);
}

void EventShowText::Describe(Type<EventShowText>& type) { type.Message("OnRunEvent", &EventShowText::OnRunEvent); }

}  // namespace vantora
