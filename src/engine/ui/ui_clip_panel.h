#pragma once

#include "engine/ui/ui_draw_batch.h"
#include "engine/ui/ui_widget.h"

namespace vantora {

/// A widget whose descendants are drawn together, at its own depth, and may be cut to its rectangle. It scrolls by
/// moving its object one way and its clip offset the other.
class UIClipPanel : public UIWidget {
 public:
  static void Describe(Type<UIClipPanel>& type);

  UIClipping clipping = UIClipping::None;
  Vec2 softness;  ///< Units over which `SoftClip` fades out towards the sides, and towards the top and bottom.

  bool Clips() const { return clipping == UIClipping::SoftClip || clipping == UIClipping::QyrClip; }
  /// The rectangle that shows, in its own space.
  UIBox ViewBox() const { return LocalBox().Moved(m_clip_offset); }
  /// Moves its object to a local position while the rectangle that shows stays where it is.
  void ScrollTo(Vec3 local_position);
  Vec3 WorldCenter() const override;

 protected:
  Vec2 ViewOffset() const override { return m_clip_offset; }

 private:
  Vec2 m_clip_offset;
};

}  // namespace vantora
