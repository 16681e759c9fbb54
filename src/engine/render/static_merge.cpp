/*
 * Replaces many small meshes with a few merged ones when the component starts. `OnStart` sorts the
 * renderers from `Sources` into groups, appends each mesh to its group's mesh in the space of this
 * object, and then commits the merged meshes. `m_meshes` keeps them for `OnDestroy`, which
 * destroys them but does not switch the sources on again.
 */
#include "engine/render/static_merge.h"

#include <map>

#include "engine/render/renderer.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(StaticMerge);

void StaticMerge::Describe(Type<StaticMerge>& type) {
  type.Field("cell_size", &StaticMerge::cell_size).Field("objects", &StaticMerge::objects);
}

std::vector<Ref<MeshRenderer>> StaticMerge::Sources() const {
  if (objects.empty()) return GetObject().GetAllInTree<MeshRenderer>();
  std::vector<Ref<MeshRenderer>> sources;
  for (const Object* object : objects) {
    const Ref<MeshRenderer> renderer = object && object->IsActive() ? object->Get<MeshRenderer>() : nullptr;
    if (renderer) sources.push_back(renderer);
  }
  return sources;
}

void StaticMerge::OnStart() {
  using Group = std::tuple<Material*, int, int, int, int>;
  std::map<Group, Ref<Mesh>> groups;
  std::vector<Ref<Mesh>> read;
  const Mat4 to_local = glm::inverse(GetObject().WorldMatrix());

  for (const Ref<MeshRenderer>& source : Sources()) {
    // Renderers with several materials stay as they are. An object listed twice is joined once, as
    // its renderer is off the second time.
    if (!source->IsEnabled() || !source->GetMesh() || source->MaterialCount() > 1) continue;
    // Height is ignored. With squares of 128, a centre at x 200, z -10 falls in square (1, -1).
    const Vec3 cell = source->WorldBounds().center / cell_size;
    const int layer = source->GetObject().Layer();
    Ref<Mesh>& mesh =
        groups[{source->SharedMaterial(), layer, source->draw_order, FloorToInt(cell.x), FloorToInt(cell.z)}];
    // A new key gives a null reference, so the group's first source sets up its holder.
    if (!mesh) {
      mesh = m_meshes.emplace_back(Resources::Make<Mesh>("Merged"));
      const Ref<Object> holder = Object::Create("Merged", &GetObject());
      holder->SetLayer(layer);
      const Ref<MeshRenderer> merged = holder->Add<MeshRenderer>();
      merged->materials = source->materials;
      merged->draw_order = source->draw_order;
      merged->SetMesh(mesh);
    }
    source->GetMesh()->MakeReadable();
    mesh->Append(*source->GetMesh(), to_local * source->GetObject().WorldMatrix());
    // Released after the loop, because a later source may share the mesh.
    read.push_back(source->GetMesh());
    source->SetEnabled(false);
  }
  // Their renderers are off, so most are never drawn, and would hold their copies as long as the scene.
  for (const Ref<Mesh>& source : read) source->ReleaseData();
  for (const Ref<Mesh>& mesh : m_meshes) {
    // Until the card has it, which may be long for a square far ahead.
    mesh->vertices.shrink_to_fit();
    mesh->indices.shrink_to_fit();
    mesh->Commit();
    mesh->KeepOnCardOnly();
  }
}

void StaticMerge::OnDestroy() {
  for (const Ref<Mesh>& mesh : m_meshes) Destroy(mesh);
}

}  // namespace vantora
