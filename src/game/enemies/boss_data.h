/*
 * Declares five components that hold references to scene objects, materials and other components,
 * next to a few numbers with defaults. Four derive straight from `Component`; `boss_tesla` builds
 * on `boss_pyramid`. The one method each has is a static `Describe`, through which its fields
 * reach the engine's type system.
 */
#pragma once

#include "engine/world/component.h"

// Components that only record how a boss is put together. Nothing reads them: a boss is built from `destroyable`,
// turrets, `BossHealthMp` and triggers.

namespace vantora {

// Forward declarations are enough here because these classes appear only inside `Ref`, which keeps
// their headers out of every includer.
class destroyable;
class ExplosionVolumetric;
class FollowCamera;
class Material;
class turret_controller;

class boss_panzerjager : public Component {
 public:
  static void Describe(Type<boss_panzerjager>& type);

  Ref<Object> uv_shift_left;
  Ref<Object> uv_shift_right;
  Ref<Material> hit_material_left;
  Ref<Material> hit_material_right;
  Ref<ExplosionVolumetric> explosion_volumetric;
  Ref<Object> linked_model_root;
};

class boss_pyramid : public Component {
 public:
  static void Describe(Type<boss_pyramid>& type);

  std::vector<Ref<Object>> turret_list;
  std::vector<Ref<turret_controller>> turret_controller_list;
  std::vector<Ref<Object>> sphere_list;
  std::vector<Ref<Object>> sphere_move_list;
  Ref<destroyable> sphere_detroyable;
  // The initial value here and in the fields below holds until something sets another.
  float sphere_move_time = 5;
  float total_health = 100;
  int health_parts_all_cnt = 6;
  Ref<Object> sphere_weapon;
  Ref<Object> lighting_trail;
};

// Adds no data of its own; it exists as a separate type with the pyramid's fields and defaults.
class boss_tesla : public boss_pyramid {
 public:
  static void Describe(Type<boss_tesla>& type);
};

class boss_u_boat : public Component {
 public:
  static void Describe(Type<boss_u_boat>& type);

  std::vector<Ref<turret_controller>> turret_controller_list;
  float activate_position_y = -120;
};

class boss_vzducholod : public Component {
 public:
  static void Describe(Type<boss_vzducholod>& type);

  float speed = 6;
  float smooth = 2;
  float tiltAngle = 30;
  Ref<Object> particle_explosion;
  float health = 100;
  Ref<Object> enemy_plane;
  Ref<Object> cannon_left;
  Ref<Object> cannon_right;
  Ref<Object> rocket_left;
  Ref<Object> rocket_right;
  Ref<Object> weapon_center;
  Ref<Object> engine_left;
  Ref<Object> engine_right;
  Ref<Object> vrtula_left;
  Ref<Object> vrtula_right;
  Ref<FollowCamera> follow_camera;
};

}  // namespace vantora
