#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Scales the damage that every `destroyable` at and below it takes. -1 in either field takes the game's tuning.
class BossHealthMp : public Component {
 public:
  static void Describe(Type<BossHealthMp>& type);

  float health_mp = -1;  ///< 2 halves all damage.
  float bomb_damage_mp = -1;

  void OnCreate() override;
};

}  // namespace vantora
