#pragma once

#include "engine/world/component.h"

namespace vantora {

/// A pool of health that breaks the next of a row of parts each time it is emptied.
class boss_partso : public Component {
 public:
  static void Describe(Type<boss_partso>& type);

  Ref<Object> particle_explosion;  ///< Copied onto each broken part.
  float health = 100;              ///< For each part.
  std::vector<Ref<Object>> boss_parts;
  // These two have no effect.
  Vec3 moveDirection;
  float roll = 0;

  void OnSpawn() { alive = true; }
  void OnDamage(float amount);

  void OnCreate() override;

 private:
  void Break(Object& part);

  bool alive = false;
  float max_health = 100;
  int destroyed_parts_cnt = 0;
};

}  // namespace vantora
