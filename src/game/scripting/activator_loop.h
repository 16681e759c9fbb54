#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Shows two groups of objects in turn, for as long as it is enabled.
class activator_loop : public Component {
 public:
  static void Describe(Type<activator_loop>& type);

  float time_interval = 1;
  float start_time = 1;                       ///< Seconds until the first switch.
  std::vector<Ref<Object>> activate_objects;  ///< Shown first.
  std::vector<Ref<Object>> deactivate_objects;
  bool destroyable_reset_material = false;  ///< Ends an object's hit flash before hiding it.

  void ActivateObjects();

  void OnEnable() override;
  void OnDisable() override { CancelTimers(); }

 private:
  void Switch(const std::vector<Ref<Object>>& objects) const;

  bool m_activation = true;
};

}  // namespace vantora
