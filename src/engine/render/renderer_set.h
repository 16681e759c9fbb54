#pragma once

#include "engine/render/frustum.h"
#include "engine/render/renderer.h"

namespace vantora {

struct VisibleRenderer {
  Ref<Renderer> renderer;
  Bounds bounds;
};

/// The running renderers, with their bounds packed for culling. Private to the engine.
class RendererSet {
 public:
  static void Add(Renderer& renderer);
  static void Remove(Renderer& renderer);
  static void MarkStale(const Renderer& renderer);

  static void Cull(const Frustum& frustum, LayerMask layers, std::vector<VisibleRenderer>& visible);
  /// Tells the renderer's object that `camera` is about to draw it.
  static void Announce(Renderer& renderer, Camera& camera);
  /// After the frame's last camera: hides those that none has seen.
  static void EndFrame();
};

}  // namespace vantora
