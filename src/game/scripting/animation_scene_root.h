#pragma once

#include "engine/world/component.h"

namespace vantora {

class DestroyableTemplatesList;

/// One copy of a piece of scenery, in world space.
struct RuntimeInstanceInfo {
  static void Describe(Type<RuntimeInstanceInfo>& type);

  Vec3 pos;
  Quat rot;
  Vec3 local_scale = kOne;
  Vec4 lm_scale_offset;  ///< Its place in the lightmap; all zero keeps the template's.
};

/// A piece of scenery and the places that it is copied to at load.
struct MeshTemplateInfo {
  static void Describe(Type<MeshTemplateInfo>& type);

  /// The copies of a tile go under `root`, the others beside `normal_object`. Those to be merged are added to `batch`.
  void CreateRuntimeInstances(Object* root, bool tile, std::vector<Ref<Object>>& batch) const;

  Ref<Object> normal_object;
  bool runtime_instances_static_batching = true;
  bool childs_lm =
      false;  ///< Each copy's entry is followed by one for each renderer below it, with only lightmap data.
  std::vector<RuntimeInstanceInfo> runtime_instances_info;
  std::vector<RuntimeInstanceInfo> runtime_tile_instances_info;
};

/// One in each level. It names the root of the level's content and, at load, readies the scenery that does not move.
/// Copies and tiles are only made if the scene has a `DestroyableTemplatesList`.
class AnimationSceneRoot : public Component {
 public:
  static void Describe(Type<AnimationSceneRoot>& type);

  Ref<Object> scene_root;
  std::vector<Ref<Object>> static_batching_objects;  ///< Merged into few meshes.
  std::vector<Ref<Object>> trees_objects;            ///< Their meshes get wind data in place of normals.
  std::vector<MeshTemplateInfo> mesh_templates_list;

  static inline Ref<Object> s_scene_root;

  static void ClearStaticData() { s_scene_root = nullptr; }
  /// Writes into the normals of the object's shared mesh how far each vertex is from the trunk and above the foot.
  static void CalculateTreeWindVertexColors(const Object& tree);

  void OnCreate() override;

 private:
  void CreateRuntimeInstances(Object* root, bool tile);
  void CloneTiles(const DestroyableTemplatesList& tiles);
};

}  // namespace vantora
