#pragma once

#include "engine/world/component.h"

namespace vantora {

class destroyable;
class ExplosionBase;

/// The settings of a discharge weapon, and no behaviour. `WeaponDischargePlayer` is the one that strikes.
class WeaponDischarge : public Component {
 public:
  static void Describe(Type<WeaponDischarge>& type);

  Ref<Object> particle_discharge;
  int max_target_cnt = 10;
  float max_range = 50;
  float damage = 1;
  Ref<destroyable> destroyable_ptr;
  float damage_delay = 1;
  bool target_player_height = false;
  bool damage_projected = false;
  Ref<Object> linked_transform;
  Ref<ExplosionBase> explosion_hit;
};

}  // namespace vantora
