#pragma once

#include "engine/render/gpu.h"
#include "engine/render/renderer_set.h"
#include "engine/render/scene_lighting.h"

namespace vantora {

class Projector;

/// What one camera draws, and how.
struct View {
  Mat4 world_to_camera;
  Mat4 projection;
  Rect pixels;
  LayerMask layers;
  Shader* replacement = nullptr;
  std::string_view replacement_tag;
};

/// Sorts what a camera sees, joins it into as few calls as it can, and draws it. It makes no callbacks, so one list
/// serves every camera. Private to the engine.
class DrawList {
 public:
  void Draw(const View& view, std::span<const VisibleRenderer> visible);

 private:
  /// One part of one renderer. With a null `mesh` the renderer builds its triangles anew.
  struct Item {
    int draw_order;
    DrawQueue queue;
    float nearness;  ///< 0 in the queues that are not sorted by distance.
    int layering;    ///< Keeps the see-through materials of one renderer in their order.
    const Material* material;
    Shader* shader;
    Mesh* mesh;
    int part;
    SceneLighting::PointLights lights;
    bool mirrored;
    const PropertyBlock* block;
    const Projector* projector;
    const Renderer* renderer;
  };

  struct Batch {
    const Item* item;
    DrawCall call;
  };

  void PrepareValues(const View& view, const Frustum& frustum);
  void AddRenderer(const View& view, const VisibleRenderer& visible);
  void AddProjector(const Projector& projector, std::span<const VisibleRenderer> visible);
  void SortItems();
  void BuildBatches();
  void Submit(const View& view, Batch& batch);

  std::vector<Item> m_items;
  std::vector<Batch> m_batches;
  std::vector<Instance> m_instances;
  Mesh m_built;  ///< All particles, lines, trails and tubes.
  Viewpoint m_viewpoint;
  SceneLighting m_lighting;
  ShaderValues m_values;
  Keywords::Set m_keywords = 0;
};

}  // namespace vantora
