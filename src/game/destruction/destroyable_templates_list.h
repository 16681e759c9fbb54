#pragma once

#include "engine/world/component.h"
#include "game/scripting/animation_scene_root.h"

namespace vantora {

/// A note of how a level's buildings were paired with their wrecks. Nothing reads it in play.
struct DestroyableTemplateInfo {
  static void Describe(Type<DestroyableTemplateInfo>& type);

  Ref<Object> normal_object;
  Ref<Object> destroyed_object;
  bool create_instance = false;
  bool set_position = true;
  bool use_for_all_instances = false;
  bool use_for_normal_object = false;
  bool replace_instanced_geometry = false;
  std::string instances_name_prefix;
  bool use_box_collider = true;
  bool shared_lightmap_atlas = false;
  bool set_layer = false;
  bool set_material = true;
  bool runtime_instances = true;
  bool runtime_instances_static_batching = true;
  std::vector<RuntimeInstanceInfo> runtime_instances_info;
  std::vector<RuntimeInstanceInfo> runtime_tile_instances_info;
};

/// Tells the scene root to repeat one tile of scenery along the level.
class DestroyableTemplatesList : public Component {
 public:
  static void Describe(Type<DestroyableTemplatesList>& type);

  std::vector<DestroyableTemplateInfo> destroyable_list;
  Ref<Object> tile_root;
  float tile_distance_z = 500;
  int tiles_cnt = 1;  ///< Copies.
  bool tiles_static_batching = false;
  bool tiles_runtime_clone = false;  ///< Without it nothing is copied.
};

}  // namespace vantora
