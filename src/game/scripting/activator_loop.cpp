/*
 * Swaps two groups of objects on a timer that starts when the component is enabled. A single flag
 * holds what the first group gets next, and flipping it between the two Switch calls gives the
 * second group the opposite.
 */
#include "game/scripting/activator_loop.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(activator_loop);

void activator_loop::Describe(Type<activator_loop>& type) {
  type.Field("time_interval", &activator_loop::time_interval)
      .Field("start_time", &activator_loop::start_time)
      .Field("activate_objects", &activator_loop::activate_objects)
      .Field("deactivate_objects", &activator_loop::deactivate_objects)
      .Field("destroyable_reset_material", &activator_loop::destroyable_reset_material)
      .Message("ActivateObjects", &activator_loop::ActivateObjects);
}

void activator_loop::OnEnable() {
  StartTimer(start_time, time_interval, [this] { ActivateObjects(); });
}

// The flag outlives a disable, so enabling again carries on with the next switch.
void activator_loop::ActivateObjects() {
  Switch(activate_objects);
  m_activation = !m_activation;
  Switch(deactivate_objects);
}

void activator_loop::Switch(const std::vector<Ref<Object>>& objects) const {
  for (Object* object : objects) {
    if (!object) continue;
    if (destroyable_reset_material && !m_activation) object->Send("ResetChangedDefaultMaterial");
    object->SetActive(m_activation);
  }
}

}  // namespace vantora
