/*
 * Plays one of three explosions where an object blew up, chosen by what it hit: nothing, water or
 * something else. OnCreate first swaps the three templates for shared instances, so sets made from
 * the same template fire the same objects.
 */
#include "game/destruction/explosion_set.h"

#include "engine/physics/collider.h"
#include "engine/world/type.h"
#include "game/combat/shared_instances.h"
#include "game/core/layers.h"
#include "game/destruction/explosion_base.h"

namespace vantora {

VANTORA_COMPONENT(ExplosionSet);

void ExplosionSet::Describe(Type<ExplosionSet>& type) {
  type.Field("explosion_air", &ExplosionSet::explosion_air)
      .Field("explosion_ground", &ExplosionSet::explosion_ground)
      .Field("explosion_water", &ExplosionSet::explosion_water);
}

Ref<ExplosionSet> ExplosionSet::CreatePrefabInstance(ExplosionSet* source) {
  static SharedInstances<ExplosionSet> shared;
  return shared.Of(source);
}

void ExplosionSet::OnCreate() {
  const SharingScope sharing(*this);
  ShareExplosion(explosion_air);
  ShareExplosion(explosion_ground);
  ShareExplosion(explosion_water);
}

void ExplosionSet::PlayExplosion(const Object& sender_obj, const Collider* other) {
  const Vec3 position = sender_obj.Position();
  if (!other && explosion_air) {
    explosion_air->OnExplosion(position);
  } else if (other && explosion_water && other->GetObject().Layer() == kLayerWater) {
    // The burst belongs on the surface, not at the sender: one that has sunk to y -3, in water
    // whose object lies at y 0, explodes at y 0.
    explosion_water->OnExplosion(WithY(position, other->GetObject().Position().y));
  } else {
    PlayExplosionAt(explosion_ground, position);
  }
}

}  // namespace vantora
