/*
 * Gives a renderer its materials, shared or its own, and tells `RendererSet` when it starts, stops
 * or needs new bounds. Its own copies live in `m_own_materials`, apart from `materials`, which is
 * what it draws with; a copy can therefore wait there unused until `OwnMaterial` puts it in place.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/renderer_set.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(Renderer);
VANTORA_COMPONENT(MeshRenderer);

void Renderer::Describe(Type<Renderer>& type) {
  type.Field("materials", &Renderer::materials)
      .Field("draw_order", &Renderer::draw_order)
      .Field("lightmap_index", &Renderer::lightmap_index)
      .Field("lightmap_scale_offset", &Renderer::lightmap_scale_offset);
}

Renderer::~Renderer() {
  // The set holds a bare pointer to this renderer. If it was switched off before, this does
  // nothing.
  RendererSet::Remove(*this);
  for (const Ref<Material>& material : m_own_materials.list) DestroyNow(material);
}

Ref<Material> Renderer::SharedMaterial(int index) const {
  if (index < 0 || index >= MaterialCount()) return nullptr;
  return materials.empty() ? DefaultMaterial() : materials[index];
}

void Renderer::SetSharedMaterial(Ref<Material> material, int index) {
  if (index < 0) return;
  // New places are filled with the last material, so parts that it served go on looking the same.
  // Setting index 3 on a list of one leaves the old material at 0 to 2; an empty list is filled
  // with the default.
  if (index >= std::ssize(materials)) materials.resize(index + 1, SharedMaterial(MaterialCount() - 1));
  materials[index] = material;
}

Ref<Material> Renderer::OwnMaterial(int index) {
  const Ref<Material> own = PrepareOwnMaterial(index);
  if (own) SetSharedMaterial(own, index);
  return own;
}

Ref<Material> Renderer::PrepareOwnMaterial(int index) {
  if (index < 0 || index >= MaterialCount()) return nullptr;
  if (index >= std::ssize(m_own_materials.list)) m_own_materials.list.resize(index + 1);
  const Ref<Material> shared = SharedMaterial(index);
  // A pooled object goes back and forth between its shared material and its own, so the copy is used again.
  Ref<Material>& own = m_own_materials.list[index];
  if (!own) own = Resources::Make<Material>(shared ? shared->Path() : "", nullptr);
  // If the copy is already in place it is the shared material too, and keeps its changes. If
  // another material has been put back since, the copy takes that one's values and loses its own.
  if (shared && shared != own) own->CopyFrom(*shared);
  return own;
}

Ref<Material> Renderer::DefaultMaterial() const {
  static Ref<Material> material;
  return material ? material : material = Resources::Load<Material>("particle");
}

void Renderer::OnEnable() {
  WatchPose();
  RendererSet::Add(*this);
}

void Renderer::OnDisable() { RendererSet::Remove(*this); }
void Renderer::OnMoved() { RendererSet::MarkStale(*this); }
void Renderer::OnFieldsChanged() { RendererSet::MarkStale(*this); }

void Renderer::OnCopied(const Component& source) {
  const auto& theirs = static_cast<const Renderer&>(source).m_own_materials.list;
  for (int i = 0; i < std::min(std::ssize(theirs), std::ssize(materials)); ++i) {
    // The copied list still points at the source's own materials, and a change to one would show
    // on both. Copies that were merely prepared are not in the source's place and are passed over.
    if (theirs[i] && theirs[i] == materials[i]) OwnMaterial(i);
  }
}

void MeshRenderer::Describe(Type<MeshRenderer>& type) { type.Base<Renderer>().Field("mesh", &MeshRenderer::m_mesh); }

void MeshRenderer::SetMesh(Ref<Mesh> mesh) {
  m_mesh = mesh;
  // Nothing has moved, but kept bounds would still be those of the old mesh.
  OnMoved();
}

Bounds MeshRenderer::WorldBounds() const {
  return (m_mesh ? m_mesh->LocalBounds() : Bounds()).Transformed(GetObject().WorldMatrix());
}

Ref<Material> MeshRenderer::DefaultMaterial() const {
  static Ref<Material> material;
  return material ? material : material = Resources::Load<Material>("lit");
}

}  // namespace vantora
