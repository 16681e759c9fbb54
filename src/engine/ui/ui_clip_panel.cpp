/*
 * Scrolls a panel's contents beneath a rectangle that stays in place.
 */
#include "engine/ui/ui_clip_panel.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UIClipPanel);

void UIClipPanel::Describe(Type<UIClipPanel>& type) {
  type.Base<UIWidget>()
      .Field("clipping", &UIClipPanel::clipping)
      .Field("softness", &UIClipPanel::softness)
      .Copied("clip_offset", &UIClipPanel::m_clip_offset);
}

void UIClipPanel::ScrollTo(Vec3 local_position) {
  Object& object = GetObject();
  const Vec2 movement(local_position - object.LocalPosition());
  const Vec2 scale(object.LocalScale());
  if (movement == Vec2() || scale.x == 0 || scale.y == 0) return;
  // The offset is in the object's own units, hence the division: at scale 2, a move of 10 takes 5
  // from it. A zero scale has returned above.
  m_clip_offset -= movement / scale;
  object.SetLocalPosition(local_position);
}

Vec3 UIClipPanel::WorldCenter() const { return GetObject().PointToWorld(Vec3(ViewBox().Center(), 0)); }

}  // namespace vantora
