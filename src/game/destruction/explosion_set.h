#pragma once

#include "engine/world/component.h"

namespace vantora {

class ExplosionBase;

/// An explosion for each of air, ground and water.
class ExplosionSet : public Component {
 public:
  static void Describe(Type<ExplosionSet>& type);

  Ref<ExplosionBase> explosion_air;
  Ref<ExplosionBase> explosion_ground;  ///< Also stands in for either of the others.
  Ref<ExplosionBase> explosion_water;

  /// The shared instance of a template. None and objects of the scene are their own.
  static Ref<ExplosionSet> CreatePrefabInstance(ExplosionSet* source);

  /// `other` is what was hit; none in the air.
  void PlayExplosion(const Object& sender_obj, const Collider* other);

  void OnCreate() override;
};

}  // namespace vantora
