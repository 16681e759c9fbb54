#pragma once

#include "engine/ui/ui_picture.h"

namespace vantora {

/// A picture from an atlas or, without a sprite name, a rectangle of plain colour.
class UISprite : public UIPicture {
 public:
  static void Describe(Type<UISprite>& type);

  Ref<UIAtlas> Atlas() const { return m_atlas ? m_atlas : UIAtlas::Default(); }
  void SetAtlas(Ref<UIAtlas> atlas);
  const std::string& SpriteName() const { return m_sprite; }
  void SetSpriteName(std::string_view name);
  /// Takes the other's atlas and sprite name.
  void CopySprite(const UISprite& other);

  void CheckContent(std::vector<std::string>& problems) const override;

 protected:
  std::optional<UIRegion> Region() const override;
  Ref<Texture> DrawnTexture() const override;

 private:
  Ref<UIAtlas> m_atlas;
  std::string m_sprite;
};

}  // namespace vantora
