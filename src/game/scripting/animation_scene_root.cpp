/*
 * Prepares a scene's scenery as it is created: writes wind data into tree meshes, places copies of
 * templates from stored entries, repeats a whole tile along its length and merges what may be
 * merged. The steps share static_batching_objects, to which the copying adds and which is filtered
 * and handed to a StaticMerge at the end. Copies are made only if the scene has a
 * DestroyableTemplatesList.
 */
#include "game/scripting/animation_scene_root.h"

#include "engine/base/class_state.h"
#include "engine/render/renderer.h"
#include "engine/render/static_merge.h"
#include "engine/world/type.h"
#include "game/destruction/destroyable.h"
#include "game/destruction/destroyable_simple.h"
#include "game/destruction/destroyable_templates_list.h"

namespace vantora {
namespace {

/// A vertex this far from the trunk sways fully.
constexpr float kCrownRadius = 10;

Object& PlaceCopy(const Object& source, Object* parent, Vec3 position, Quat rotation, Vec3 scale) {
  Object& copy = *source.Copy(position, rotation);
  copy.SetParent(parent);
  // The scale is set after the parent, so it holds relative to that parent whatever SetParent did
  // to it.
  copy.SetLocalScale(scale);
  copy.SetActive(true);
  return copy;
}

/// A merged mesh can neither vanish in part nor keep each piece's place in a lightmap.
bool MustStayApart(const Object* object) {
  const Ref<MeshRenderer> renderer = object->Get<MeshRenderer>();
  // Index 0 counts as lightmapped too. That includes the copies that MeshTemplateInfo gives a
  // lightmap place, so they drop out of the merge although they were added to the batch.
  if (renderer && renderer->lightmap_index >= 0) return true;
  return object->GetAbove<destroyable>() || object->GetAbove<DestroyableSimple>();
}

}  // namespace

void RuntimeInstanceInfo::Describe(Type<RuntimeInstanceInfo>& type) {
  type.Field("pos", &RuntimeInstanceInfo::pos)
      .Field("rot", &RuntimeInstanceInfo::rot)
      .Field("local_scale", &RuntimeInstanceInfo::local_scale)
      .Field("lm_scale_offset", &RuntimeInstanceInfo::lm_scale_offset);
}

void MeshTemplateInfo::Describe(Type<MeshTemplateInfo>& type) {
  type.Field("normal_object", &MeshTemplateInfo::normal_object)
      .Field("runtime_instances_static_batching", &MeshTemplateInfo::runtime_instances_static_batching)
      .Field("childs_lm", &MeshTemplateInfo::childs_lm)
      .Field("runtime_instances_info", &MeshTemplateInfo::runtime_instances_info)
      .Field("runtime_tile_instances_info", &MeshTemplateInfo::runtime_tile_instances_info);
}

void MeshTemplateInfo::CreateRuntimeInstances(Object* root, bool tile, std::vector<Ref<Object>>& batch) const {
  if (!normal_object) return;
  const std::vector<RuntimeInstanceInfo>& entries = tile ? runtime_tile_instances_info : runtime_instances_info;
  const auto dress = [&](MeshRenderer& renderer, const RuntimeInstanceInfo& entry) {
    // An entry of zeros carries no lightmap place and leaves the renderer's own settings alone.
    if (entry.lm_scale_offset != Vec4()) {
      renderer.lightmap_index = 0;
      renderer.lightmap_scale_offset = entry.lm_scale_offset;
    }
    if (runtime_instances_static_batching) batch.push_back(renderer.GetObject());
  };

  // Each copy uses up one entry, even if it has no renderer itself. With childs_lm, the entries
  // that follow belong to the renderers below it, in tree order, and only their lightmap place is
  // read. A template with two renderers below it thus takes entries 0 to 2, and the next copy
  // starts at 3. If the entries run out, the remaining renderers stay as they were copied.
  for (auto entry = entries.begin(); entry != entries.end();) {
    Object& copy = PlaceCopy(*normal_object, tile ? root : normal_object->Parent().Get(), entry->pos, entry->rot,
                             entry->local_scale);
    const Ref<MeshRenderer> own = copy.Get<MeshRenderer>();
    if (own) dress(*own, *entry);
    ++entry;
    if (!childs_lm) continue;
    // Inactive renderers are counted as well; skipping them would shift all later entries to the
    // wrong renderer.
    for (MeshRenderer* below : copy.GetAllInTree<MeshRenderer>(Inactive::kInclude)) {
      if (below != own && entry != entries.end()) dress(*below, *entry++);
    }
  }
}

VANTORA_COMPONENT(AnimationSceneRoot);
VANTORA_CLASS_STATE(AnimationSceneRoot, ClassState::Reset(Lasting::kScene, &AnimationSceneRoot::ClearStaticData),
                    ClassState::StartingValues(AnimationSceneRoot::s_scene_root));

void AnimationSceneRoot::Describe(Type<AnimationSceneRoot>& type) {
  type.Field("scene_root", &AnimationSceneRoot::scene_root)
      .Field("static_batching_objects", &AnimationSceneRoot::static_batching_objects)
      .Field("trees_objects", &AnimationSceneRoot::trees_objects)
      .Field("mesh_templates_list", &AnimationSceneRoot::mesh_templates_list);
}

void AnimationSceneRoot::OnCreate() {
  s_scene_root = scene_root;
  for (const Object* tree : trees_objects) {
    if (tree && scene_root) CalculateTreeWindVertexColors(*tree);
  }
  if (const Ref<DestroyableTemplatesList> tiles = FindInScene<DestroyableTemplatesList>()) {
    CreateRuntimeInstances(nullptr, false);
    if (tiles->tile_root && tiles->tiles_runtime_clone && FindObject("2__destroyed_objects")) CloneTiles(*tiles);
  }

  // This has to follow the copying, which adds to the list, and needs the copies in their final
  // place, since being destroyable is looked up among the objects above.
  std::erase_if(static_batching_objects, [](const Object* object) { return !object || MustStayApart(object); });
  if (scene_root && !static_batching_objects.empty()) {
    scene_root->Add<StaticMerge>()->objects = std::exchange(static_batching_objects, {});
  }
}

void AnimationSceneRoot::CreateRuntimeInstances(Object* root, bool tile) {
  for (const MeshTemplateInfo& scenery : mesh_templates_list)
    scenery.CreateRuntimeInstances(root, tile, static_batching_objects);
}

void AnimationSceneRoot::CloneTiles(const DestroyableTemplatesList& tiles) {
  Object& tile = *tiles.tile_root;
  // The tile gets its own instances first, so that each clone contains them and the list of
  // originals below includes them.
  CreateRuntimeInstances(&tile, true);
  const std::vector<Ref<MeshRenderer>> originals = tile.GetAllInTree<MeshRenderer>(Inactive::kInclude);
  for (int k = 1; k <= tiles.tiles_cnt; ++k) {
    // The original stays as number 0: with a distance of 50 and a count of 3, clones stand 50, 100
    // and 150 further along z.
    const Vec3 position = tile.Position() + kForward * (k * tiles.tile_distance_z);
    const Object& copy = PlaceCopy(tile, scene_root, position, tile.Rotation(), tile.LocalScale());
    const std::vector<Ref<MeshRenderer>> renderers = copy.GetAllInTree<MeshRenderer>(Inactive::kInclude);
    // Clone and original have the same tree, so their renderers pair up by position. The smaller
    // size guards against lists that differ.
    for (std::size_t i = 0; i < std::min(renderers.size(), originals.size()); ++i) {
      renderers[i]->lightmap_index = originals[i]->lightmap_index;
      renderers[i]->lightmap_scale_offset = originals[i]->lightmap_scale_offset;
      if (tiles.tiles_static_batching) static_batching_objects.push_back(renderers[i]->GetObject());
    }
  }
}

// The wind data goes into the normals, not into colours: x and z point to the trunk, with a length
// of 1 from kCrownRadius outwards, and y is the height from 0 to 1. The mesh loses its real
// normals by this.
void AnimationSceneRoot::CalculateTreeWindVertexColors(const Object& tree) {
  const Ref<MeshRenderer> renderer = tree.Get<MeshRenderer>();
  const Ref<Mesh> mesh = renderer ? renderer->GetMesh() : nullptr;
  // Changed here, and so no longer what its file holds.
  if (mesh) mesh->MakeReadable(true);
  if (!mesh || mesh->vertices.empty()) return;

  float lowest = kInfinity;
  float highest = -kInfinity;
  for (const Vertex& vertex : mesh->vertices) {
    // Heights are taken in the world, so that a tilted or scaled tree still sways by its true
    // height.
    const float height = tree.PointToWorld(vertex.position).y;
    lowest = std::min(lowest, height);
    highest = std::max(highest, height);
  }
  const Mat4 to_local = glm::inverse(tree.WorldMatrix());
  for (Vertex& vertex : mesh->vertices) {
    const Vec3 point = tree.PointToWorld(vertex.position);
    const Vec3 to_trunk = ClampLength(WithY(tree.Position() - point, 0) / kCrownRadius, 1);
    // Starting one unit below the lowest vertex keeps the range above zero, even for a flat mesh.
    // With vertices from 0 to 9, the foot gets 0.1, a height of 4 gets 0.5 and the top 1. The
    // result is turned back into the tree's own space, where normals are kept.
    vertex.normal = TransformVector(to_local, WithY(to_trunk, InverseLerp(lowest - 1, highest, point.y)));
  }
  mesh->Commit();
}

}  // namespace vantora
