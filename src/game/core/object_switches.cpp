/*
 * Two components that switch objects off on an event of their own object: one acts on itself when
 * created, the other on a list each time it is enabled. Neither switches anything back on.
 */
#include "game/core/object_switches.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(DeactivateOnAwake);
VANTORA_COMPONENT(EnableDeactivateObjects);

void DeactivateOnAwake::Describe(Type<DeactivateOnAwake>& type) {
  type.Field("deactivate", &DeactivateOnAwake::deactivate)
      .Field("use_start_pos", &DeactivateOnAwake::use_start_pos)
      .Field("start_pos_is_local_pos", &DeactivateOnAwake::start_pos_is_local_pos)
      .Field("start_pos", &DeactivateOnAwake::start_pos);
}

void DeactivateOnAwake::OnCreate() {
  // The position below is still set after this, so an object can be moved and switched off
  // together.
  if (deactivate) GetObject().SetActive(false);
  if (!use_start_pos) return;
  if (start_pos_is_local_pos) {
    GetObject().SetLocalPosition(start_pos);
  } else {
    GetObject().SetPosition(start_pos);
  }
}

void EnableDeactivateObjects::Describe(Type<EnableDeactivateObjects>& type) {
  type.Field("deactivate_objects", &EnableDeactivateObjects::deactivate_objects);
}

void EnableDeactivateObjects::OnEnable() {
  for (const Ref<Object>& object : deactivate_objects) {
    // Empty entries in the list are skipped.
    if (object) object->SetActiveRecursively(false);
  }
}

}  // namespace vantora
