#pragma once

#include <span>

#include "engine/ui/ui_draw_batch.h"
#include "engine/ui/ui_stage.h"

namespace vantora {

/// Turns placed widgets into as few draw calls as their overlaps allow. Clipping is done here, on the quads, so that
/// it never splits a batch.
class UIPainter {
 public:
  /// The widgets go from back to front.
  void Paint(std::span<const UIPlacement> widgets);
  int BatchCount() const { return m_used; }
  /// It must paint again although no widget has changed.
  bool IsBroken() const;

 private:
  void Collect(std::span<const UIPlacement> widgets);
  void PaintWidget(const UIPlacement& placement);
  void AddClipped(const UIQuad& quad, const UIPlacement& placement);
  UIDrawBatch& BatchFor(Texture* texture, int layer, const UIBox& box);

  std::vector<UIDrawBatch> m_batches;
  int m_used = 0;
  std::vector<UIQuad> m_quads;  ///< Of the widget in hand, in the world.
  int m_layer = -1;             ///< The one that the next two are for.
  Vec2 m_screen_corner;
  float m_pixels_per_unit = 1;
};

}  // namespace vantora
