/*
 * Collects the quads of widgets that can share a draw call and keeps one renderer object to show
 * them. A round starts with `Begin`, goes on with `Add` for each widget and ends with `Submit`,
 * which rebuilds the mesh only if the quads differ from those last submitted.
 */
#include "engine/ui/ui_draw_batch.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace vantora {

namespace {

/// Batches are drawn after the scene's own renderers and before those with a `draw_order` of 1000 or more.
constexpr int kFirstDrawOrder = 100;
/// The shader multiplies vertex colours by this, which lets a shade brighten a white widget.
constexpr float kHeadroom = 2;

}  // namespace

void UIDrawBatch::Begin(Texture* texture, int layer) {
  m_texture = texture;
  m_layer = layer;
  m_quads.clear();
  m_boxes.clear();
}

bool UIDrawBatch::Covers(const UIBox& box) const {
  return std::ranges::any_of(m_boxes, [&](const UIBox& own) { return own.Overlaps(box); });
}

void UIDrawBatch::Add(const std::vector<UIQuad>& quads, const UIBox& box) {
  m_quads.insert(m_quads.end(), quads.begin(), quads.end());
  m_boxes.push_back(box);
}

void UIDrawBatch::Submit(int order) {
  // True at first use, and again if the object has been destroyed.
  if (!m_object) CreateRenderer(order);
  m_object->SetActive(true);
  if (m_object->Layer() != m_layer) m_object->SetLayer(m_layer);
  m_material->SetMainTexture(m_texture);
  if (m_quads == m_submitted) return;

  m_mesh->Clear();
  for (const UIQuad& quad : m_quads) {
    for (const UIVertex& corner : quad) {
      // Halved to make up for the shader's doubling: a channel of 1 is stored as 0.5.
      const Color color = corner.color * Color::Grey(1 / kHeadroom);
      m_mesh->vertices.push_back({Vec3(corner.position, 0), -kForward, corner.uv, color});
    }
    m_mesh->CloseQuad();
  }
  m_mesh->Commit();
  m_submitted.swap(m_quads);
}

void UIDrawBatch::Hide() {
  if (m_object) m_object->SetActive(false);
  // An empty list makes the next `Submit` with quads build the mesh anew, and keeps `IsBroken`
  // false while hidden.
  m_submitted.clear();
}

void UIDrawBatch::CreateRenderer(int order) {
  if (!m_mesh) m_mesh = Resources::Make<Mesh>("widgets");
  if (!m_material) m_material = Resources::Make<Material>("widgets", Resources::Load<Shader>("widgets"));
  m_object = Object::Create("Widget batch");
  m_object->KeepAcrossScenes();
  const Ref<MeshRenderer> renderer = m_object->Add<MeshRenderer>();
  // The order is read only at creation, so a batch must be submitted with the same one each time.
  renderer->draw_order = kFirstDrawOrder + order;
  renderer->SetSharedMaterial(m_material);
  renderer->SetMesh(m_mesh);
}

}  // namespace vantora
