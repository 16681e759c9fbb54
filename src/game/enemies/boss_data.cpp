/*
 * Registers five boss components with the engine and describes their fields to its type system.
 * Each `Describe` pairs a member with the name it is known by, and holds no game logic. The names
 * are plain strings, so the compiler does not notice when a member is renamed and its string is
 * not. The header only forward-declares the classes behind the references; their full definitions
 * are included here.
 */
#include "game/enemies/boss_data.h"

#include "engine/render/material.h"
#include "engine/world/type.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/explosion_volumetric.h"
#include "game/enemies/turret_controller.h"
#include "game/player/follow_camera.h"

namespace vantora {

// Each component is registered by its own line, including `boss_tesla`, which is not covered by
// the registration of its base class.
VANTORA_COMPONENT(boss_panzerjager);
VANTORA_COMPONENT(boss_pyramid);
VANTORA_COMPONENT(boss_tesla);
VANTORA_COMPONENT(boss_u_boat);
VANTORA_COMPONENT(boss_vzducholod);

void boss_panzerjager::Describe(Type<boss_panzerjager>& type) {
  type.Field("uv_shift_left", &boss_panzerjager::uv_shift_left)
      .Field("uv_shift_right", &boss_panzerjager::uv_shift_right)
      .Field("hit_material_left", &boss_panzerjager::hit_material_left)
      .Field("hit_material_right", &boss_panzerjager::hit_material_right)
      .Field("explosion_volumetric", &boss_panzerjager::explosion_volumetric)
      .Field("linked_model_root", &boss_panzerjager::linked_model_root);
}

// A member added to the class stays undescribed until it is chained here too. The string
// `sphere_detroyable` is spelled exactly like its member, so the two have to change together.
void boss_pyramid::Describe(Type<boss_pyramid>& type) {
  type.Field("turret_list", &boss_pyramid::turret_list)
      .Field("turret_controller_list", &boss_pyramid::turret_controller_list)
      .Field("sphere_list", &boss_pyramid::sphere_list)
      .Field("sphere_move_list", &boss_pyramid::sphere_move_list)
      .Field("sphere_detroyable", &boss_pyramid::sphere_detroyable)
      .Field("sphere_move_time", &boss_pyramid::sphere_move_time)
      .Field("total_health", &boss_pyramid::total_health)
      .Field("health_parts_all_cnt", &boss_pyramid::health_parts_all_cnt)
      .Field("sphere_weapon", &boss_pyramid::sphere_weapon)
      .Field("lighting_trail", &boss_pyramid::lighting_trail);
}

// Takes over the description of `boss_pyramid` instead of repeating it, so a field added there
// appears here as well.
void boss_tesla::Describe(Type<boss_tesla>& type) { type.Base<boss_pyramid>(); }

void boss_u_boat::Describe(Type<boss_u_boat>& type) {
  type.Field("turret_controller_list", &boss_u_boat::turret_controller_list)
      .Field("activate_position_y", &boss_u_boat::activate_position_y);
}

// Mixes plain tuning numbers with references to parts; the member pointer gives `Field` the type
// of each, so none is spelled out.
void boss_vzducholod::Describe(Type<boss_vzducholod>& type) {
  type.Field("speed", &boss_vzducholod::speed)
      .Field("smooth", &boss_vzducholod::smooth)
      .Field("tiltAngle", &boss_vzducholod::tiltAngle)
      .Field("particle_explosion", &boss_vzducholod::particle_explosion)
      .Field("health", &boss_vzducholod::health)
      .Field("enemy_plane", &boss_vzducholod::enemy_plane)
      .Field("cannon_left", &boss_vzducholod::cannon_left)
      .Field("cannon_right", &boss_vzducholod::cannon_right)
      .Field("rocket_left", &boss_vzducholod::rocket_left)
      .Field("rocket_right", &boss_vzducholod::rocket_right)
      .Field("weapon_center", &boss_vzducholod::weapon_center)
      .Field("engine_left", &boss_vzducholod::engine_left)
      .Field("engine_right", &boss_vzducholod::engine_right)
      .Field("vrtula_left", &boss_vzducholod::vrtula_left)
      .Field("vrtula_right", &boss_vzducholod::vrtula_right)
      .Field("follow_camera", &boss_vzducholod::follow_camera);
}

}  // namespace vantora
