#pragma once

#include <vector>

#include "engine/base/enum.h"
#include "engine/base/ref.h"
#include "engine/ui/ui_geometry.h"

namespace vantora {

class Material;
class Mesh;
class Object;
class Texture;

/// What a panel does with its rectangle. `QyrClip` cuts with a hard edge, whatever the softness.
VANTORA_ENUM(UIClipping, None = 0, SoftClip = 3, ConstrainButDontClip = 4, QyrClip = 9);

/// The quads that one draw call shows: they share a texture and a layer.
class UIDrawBatch {
 public:
  void Begin(Texture* texture, int layer);
  bool Takes(const Texture* texture, int layer) const { return m_texture == texture && m_layer == layer; }
  /// Something of this batch lies in that part of the world.
  bool Covers(const UIBox& box) const;
  /// One widget's quads, in the world, and the box around them.
  void Add(const std::vector<UIQuad>& quads, const UIBox& box);
  /// Hands the quads to the renderer if they changed, to be drawn in that order among the batches.
  void Submit(int order);
  void Hide();
  /// What it shows has been destroyed behind its back.
  bool IsBroken() const { return !m_submitted.empty() && (!m_texture || !m_object); }

 private:
  void CreateRenderer(int order);

  Ref<Texture> m_texture;
  int m_layer = 0;
  std::vector<UIQuad> m_quads;
  std::vector<UIQuad> m_submitted;
  std::vector<UIBox> m_boxes;
  Ref<Object> m_object;
  Ref<Mesh> m_mesh;
  Ref<Material> m_material;
};

}  // namespace vantora
