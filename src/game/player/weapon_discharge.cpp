/*
 * Lists all ten settings of the discharge weapon in its type description, under names that match
 * the members. No behaviour lives here.
 */
#include "game/player/weapon_discharge.h"

#include "engine/world/type.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/explosion_base.h"

namespace vantora {

VANTORA_COMPONENT(WeaponDischarge);

void WeaponDischarge::Describe(Type<WeaponDischarge>& type) {
  // A setting added to the class needs its own entry in this chain, or the type description will
  // not include it.
  type.Field("particle_discharge", &WeaponDischarge::particle_discharge)
      .Field("max_target_cnt", &WeaponDischarge::max_target_cnt)
      .Field("max_range", &WeaponDischarge::max_range)
      .Field("damage", &WeaponDischarge::damage)
      .Field("destroyable_ptr", &WeaponDischarge::destroyable_ptr)
      .Field("damage_delay", &WeaponDischarge::damage_delay)
      .Field("target_player_height", &WeaponDischarge::target_player_height)
      .Field("damage_projected", &WeaponDischarge::damage_projected)
      .Field("linked_transform", &WeaponDischarge::linked_transform)
      .Field("explosion_hit", &WeaponDischarge::explosion_hit);
}

}  // namespace vantora
