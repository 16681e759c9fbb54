#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Runs wagons along a spawner's clip. The spawner's `attacker` is a `SplineControllerEx` on this same object.
class Train : public Component {
 public:
  static void Describe(Type<Train>& type);

  float anim_speed = 1;
  float anim_time = 0;  ///< Added to each wagon's own start time.
  /// The wagons, front to back, each with a kinematic `Body`, an `Animation` and an `AnimSpeedSet2`.
  std::vector<Ref<Object>> child_list;

  void OnSetAttackInfo(Ref<Object> spawner);
  void OnPlayAnimation();
  /// Derails everything behind that wagon. Content sends it.
  void OnChildDestroyed(Ref<Object> wagon);
};

}  // namespace vantora
