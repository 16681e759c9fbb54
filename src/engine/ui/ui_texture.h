#pragma once

#include "engine/ui/ui_picture.h"

namespace vantora {

/// A picture with a texture of its own. Without one it draws nothing.
class UITexture : public UIPicture {
 public:
  static void Describe(Type<UITexture>& type);

  Ref<Texture> GetTexture() const { return m_texture; }
  void SetTexture(Ref<Texture> texture);
  Rect UvRect() const { return m_uv_rect; }
  void SetUvRect(Rect rect) {
    if (std::exchange(m_uv_rect, rect) != rect) MarkChanged();
  }

 protected:
  std::optional<UIRegion> Region() const override;
  Ref<Texture> DrawnTexture() const override { return m_texture; }

 private:
  Ref<Texture> m_texture;
  Rect m_uv_rect{0, 0, 1, 1};
  Vec4 m_border;  ///< Left, top, right and bottom, in pixels of the texture.
};

/// Shows a texture on a widget that may be missing, and hides the widget when there is no texture.
void ShowTexture(UITexture* widget, Ref<Texture> texture);

}  // namespace vantora
