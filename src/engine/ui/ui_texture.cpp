/*
 * Supplies a picture with its texture and the part of it to draw, and marks the widget changed
 * when another texture is set.
 */
#include "engine/ui/ui_texture.h"

#include "engine/render/texture.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UITexture);

void UITexture::Describe(Type<UITexture>& type) {
  type.Base<UIPicture>()
      .Field("texture", &UITexture::m_texture)
      .Field("uv_rect", &UITexture::m_uv_rect)
      .Field("border", &UITexture::m_border);
}

void UITexture::SetTexture(Ref<Texture> texture) {
  if (Change(m_texture, texture)) MarkChanged();
}

std::optional<UIRegion> UITexture::Region() const {
  if (!m_texture) return std::nullopt;
  const Vec2 low(m_uv_rect.x, m_uv_rect.y);
  const Vec2 extent(m_uv_rect.width, m_uv_rect.height);
  // The corners keep the sign of the extent but the pixel size drops it: a width of -0.5 on 256
  // pixels gives 128.
  return UIRegion{{low, low + extent}, glm::abs(extent) * Vec2(m_texture->Width(), m_texture->Height()), m_border};
}

void ShowTexture(UITexture* widget, Ref<Texture> texture) {
  if (!widget) return;
  widget->SetTexture(texture);
  SetShown(widget, texture);
}

}  // namespace vantora
