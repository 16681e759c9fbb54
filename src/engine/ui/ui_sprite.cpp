/*
 * Picks what a picture draws from an atlas and a sprite name. `Region` and `DrawnTexture` must
 * treat an empty name alike, since one gives the coordinates and the other the texture that they
 * refer to.
 */
#include "engine/ui/ui_sprite.h"

#include "engine/render/texture.h"
#include "engine/ui/ui_glyph_sheet.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UISprite);

void UISprite::Describe(Type<UISprite>& type) {
  type.Base<UIPicture>().Field("atlas", &UISprite::m_atlas).Field("sprite", &UISprite::m_sprite);
}

void UISprite::SetAtlas(Ref<UIAtlas> atlas) {
  if (Change(m_atlas, atlas)) MarkChanged();
}

void UISprite::SetSpriteName(std::string_view name) {
  if (Change(m_sprite, name)) MarkChanged();
}

void UISprite::CopySprite(const UISprite& other) {
  SetAtlas(other.m_atlas);
  SetSpriteName(other.m_sprite);
}

std::optional<UIRegion> UISprite::Region() const {
  // Plain colour takes its coordinates from the white of the glyph sheet, so it needs no atlas.
  if (m_sprite.empty()) return UIRegion{.uv = UIBox::Around(UIGlyphSheet::WhiteUv())};
  const Ref<UIAtlas> atlas = Atlas();
  const UIRegion* region = atlas ? atlas->Find(m_sprite) : nullptr;
  // The region is copied out, so the caller holds no pointer into the atlas; an unknown name gives
  // none.
  return region ? std::optional(*region) : std::nullopt;
}

Ref<Texture> UISprite::DrawnTexture() const { return m_sprite.empty() || !Atlas() ? nullptr : Atlas()->GetTexture(); }

void UISprite::CheckContent(std::vector<std::string>& problems) const {
  UIPicture::CheckContent(problems);
  // An atlas without a picture is one that will forward to another.
  const bool forwards = Atlas() && !Atlas()->GetTexture();
  if (!m_sprite.empty() && !forwards && !Region()) problems.push_back("the atlas has no sprite \"" + m_sprite + "\"");
}

}  // namespace vantora
