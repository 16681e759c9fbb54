#pragma once

#include "engine/math/geometry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/world/component.h"

namespace vantora {

/// Where a camera stands, for geometry that turns to face it.
struct Viewpoint {
  Vec3 position;
  Vec3 right;
  Vec3 up;
  Vec3 forward;
};

/// Something that cameras draw. Switch it with `SetEnabled`.
class Renderer : public Component {
 public:
  static void Describe(Type<Renderer>& type);
  ~Renderer() override;

  /// One for each part of the mesh. The last also serves the parts after it; any beyond the parts draw the last again.
  std::vector<Ref<Material>> materials;
  int draw_order = 0;  ///< Lower is drawn earlier, whatever the queues and distances.
  int lightmap_index = -1;
  Vec4 lightmap_scale_offset{1, 1, 0, 0};

  /// The material as others share it; none if there is none at that index.
  Ref<Material> SharedMaterial(int index = 0) const;
  void SetSharedMaterial(Ref<Material> material, int index = 0);
  /// This renderer's own copy of the material, made and put in its place on first access. It goes with the renderer.
  /// None if the index is out of range, which 0 never is.
  Ref<Material> OwnMaterial(int index = 0);
  /// Makes that copy now, but goes on drawing with the shared material, so that `OwnMaterial` in flight finds its copy
  /// made. None as for `OwnMaterial`.
  Ref<Material> PrepareOwnMaterial(int index = 0);

  /// Copies the values. A renderer with any is drawn by itself, so clear them when they are done with.
  void SetPropertyBlock(const PropertyBlock& block) { m_block = block; }
  void ClearPropertyBlock() { m_block.Clear(); }
  /// The same, to change in place.
  PropertyBlock& Block() { return m_block; }
  const PropertyBlock& Block() const { return m_block; }

  /// Right at once, also while it is switched off.
  virtual Bounds WorldBounds() const = 0;
  /// Some camera had it in view when the last frame was drawn.
  bool IsVisible() const { return m_visible; }

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;
  void OnFieldsChanged() override;
  void OnCopied(const Component& source) override;

  /// How many materials it is drawn with: at least one, if only the default.
  int MaterialCount() const { return materials.empty() ? 1 : static_cast<int>(materials.size()); }

 protected:
  /// What is drawn while `materials` is empty.
  virtual Ref<Material> DefaultMaterial() const;
  /// Its shape never changes unless it calls `OnMoved`, so its bounds can be kept.
  virtual bool HasFixedShape() const { return false; }
  /// There is something to draw.
  virtual bool HasShape() const = 0;
  /// Triangles in the object's space; or null, and then `BuildShape` is asked for every camera.
  virtual Mesh* LocalShape() const { return nullptr; }
  /// Appends triangles in world space.
  virtual void BuildShape(const Viewpoint& viewpoint, Mesh& mesh) const {}

 private:
  friend class DrawList;
  friend class RendererSet;

  /// Its own materials outlive a recycling (`Type::Recyclable`), which assigns a new renderer over a destroyed one, so
  /// that the new copy uses them again.
  struct OwnMaterials {
    OwnMaterials() = default;
    OwnMaterials(const OwnMaterials&) = delete;
    OwnMaterials& operator=(const OwnMaterials&) { return *this; }

    std::vector<Ref<Material>> list;
  };

  PropertyBlock m_block;
  OwnMaterials m_own_materials;
  int m_slot = -1;
  bool m_visible = false;
  bool m_seen = false;  ///< In the frame being drawn.
};

/// Draws a mesh; with materials/lit.json if it has no materials. Those that share a mesh and a material are drawn
/// together in one call.
class MeshRenderer : public Renderer {
 public:
  static void Describe(Type<MeshRenderer>& type);

  /// Content sets it as "mesh".
  Ref<Mesh> GetMesh() const { return m_mesh; }
  void SetMesh(Ref<Mesh> mesh);

  Bounds WorldBounds() const override;

 protected:
  Ref<Material> DefaultMaterial() const override;
  bool HasFixedShape() const override { return m_mesh && m_mesh->IsFixed(); }
  bool HasShape() const override { return m_mesh && m_mesh->IndexCount() > 0; }
  Mesh* LocalShape() const override { return m_mesh; }

 private:
  Ref<Mesh> m_mesh;
};

}  // namespace vantora
