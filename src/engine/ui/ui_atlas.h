#pragma once

#include <map>

#include "engine/ui/ui_geometry.h"
#include "engine/world/asset.h"

namespace vantora {

class Texture;

/// A part of a texture, with the border that is not stretched.
struct UIRegion {
  UIBox uv{{0, 0}, {1, 1}};
  Vec2 size;    ///< In units.
  Vec4 border;  ///< Left, top, right and bottom, in units.
};

/// Named sprites on one texture: atlases/NAME.json and NAME.png. An atlas can forward to another, so that all the
/// sprites that use it change at once.
class UIAtlas : public Asset {
 public:
  static constexpr std::string_view kFolder = "atlases";
  static std::unique_ptr<UIAtlas> Load(const std::string& path);
  /// That of sprites which name none.
  static Ref<UIAtlas> Default();
  ~UIAtlas() override;

  /// Null if there is no such sprite.
  const UIRegion* Find(std::string_view sprite) const;
  Ref<Texture> GetTexture() const;
  /// From now on it shows the sprites of `other`, or nothing for none. Forwarding to itself ends that.
  void ForwardTo(UIAtlas* other);

 private:
  const UIAtlas* Source() const { return m_forwarding ? m_forward.Get() : this; }

  std::map<std::string, UIRegion, std::less<>> m_sprites;
  std::unique_ptr<Texture> m_texture;
  Ref<UIAtlas> m_forward;
  bool m_forwarding = false;
};

}  // namespace vantora
