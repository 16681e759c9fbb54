/*
 * Hands the engine's type description a name and a member pointer for each field of two data
 * types, and registers the list as a component. No instance is read or changed here, so the
 * starting values stay those of the member initialisers. Each string is paired with its member by
 * hand: renaming a member does not rename its string.
 */
#include "game/destruction/destroyable_templates_list.h"

#include "engine/world/type.h"

namespace vantora {

void DestroyableTemplateInfo::Describe(Type<DestroyableTemplateInfo>& type) {
  type.Field("normal_object", &DestroyableTemplateInfo::normal_object)
      .Field("destroyed_object", &DestroyableTemplateInfo::destroyed_object)
      .Field("create_instance", &DestroyableTemplateInfo::create_instance)
      .Field("set_position", &DestroyableTemplateInfo::set_position)
      .Field("use_for_all_instances", &DestroyableTemplateInfo::use_for_all_instances)
      .Field("use_for_normal_object", &DestroyableTemplateInfo::use_for_normal_object)
      .Field("replace_instanced_geometry", &DestroyableTemplateInfo::replace_instanced_geometry)
      .Field("instances_name_prefix", &DestroyableTemplateInfo::instances_name_prefix)
      .Field("use_box_collider", &DestroyableTemplateInfo::use_box_collider)
      .Field("shared_lightmap_atlas", &DestroyableTemplateInfo::shared_lightmap_atlas)
      .Field("set_layer", &DestroyableTemplateInfo::set_layer)
      .Field("set_material", &DestroyableTemplateInfo::set_material)
      .Field("runtime_instances", &DestroyableTemplateInfo::runtime_instances)
      .Field("runtime_instances_static_batching", &DestroyableTemplateInfo::runtime_instances_static_batching)
      .Field("runtime_instances_info", &DestroyableTemplateInfo::runtime_instances_info)
      .Field("runtime_tile_instances_info", &DestroyableTemplateInfo::runtime_tile_instances_info);
}

// Only the list is registered as a component; DestroyableTemplateInfo is a plain struct, held as
// an element of destroyable_list.
VANTORA_COMPONENT(DestroyableTemplatesList);

void DestroyableTemplatesList::Describe(Type<DestroyableTemplatesList>& type) {
  // The element type has a Describe of its own above, so this chain names the vector and not the
  // fields inside it.
  type.Field("destroyable_list", &DestroyableTemplatesList::destroyable_list)
      .Field("tile_root", &DestroyableTemplatesList::tile_root)
      .Field("tile_distance_z", &DestroyableTemplatesList::tile_distance_z)
      .Field("tiles_cnt", &DestroyableTemplatesList::tiles_cnt)
      .Field("tiles_static_batching", &DestroyableTemplatesList::tiles_static_batching)
      .Field("tiles_runtime_clone", &DestroyableTemplatesList::tiles_runtime_clone);
}

}  // namespace vantora
