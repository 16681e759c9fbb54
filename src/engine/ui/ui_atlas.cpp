#include "engine/ui/ui_atlas.h"

#include "engine/render/texture.h"
#include "engine/ui/ui_stage.h"
#include "engine/world/content_reader.h"

namespace vantora {

namespace {

struct SpriteRecord {
  static void Describe(Type<SpriteRecord>& type) {
    type.Field("name", &SpriteRecord::name).Field("rect", &SpriteRecord::rect).Field("border", &SpriteRecord::border);
  }

  std::string name;
  Rect rect;  ///< Pixels from the top left.
  Vec4 border;
};

struct AtlasRecord {
  static void Describe(Type<AtlasRecord>& type) {
    type.Field("scale", &AtlasRecord::scale).Field("sprites", &AtlasRecord::sprites);
  }

  float scale = 1;  ///< Pixels to a unit.
  std::vector<SpriteRecord> sprites;
};

}  // namespace

UIAtlas::~UIAtlas() = default;

std::unique_ptr<UIAtlas> UIAtlas::Load(const std::string& path) {
  const std::string file = Resources::Locate(kFolder, path, {".json"});
  if (file.empty()) return nullptr;
  AtlasRecord record;
  ReadRecord(Resources::ReadFile(file), file, record);
  auto atlas = std::make_unique<UIAtlas>();
  if (record.sprites.empty()) return atlas;

  const std::string picture = Resources::Locate(kFolder, path, {".png"});
  if (picture.empty() || record.scale <= 0)
    throw ContentError(file + ": needs a positive scale and a picture beside it");
  // From its file, so that the pixels go once the card has them, and decoded only when first drawn: some sheets, such
  // as the prompts of a controller that is not there, are never drawn at all.
  atlas->m_texture = Texture::UndecodedFromFile(picture);
  const Vec2 pixels(atlas->m_texture->Width(), atlas->m_texture->Height());

  for (const auto& [name, rect, border] : record.sprites) {
    const Vec2 size(rect.width, rect.height);
    const Vec2 low(rect.x, pixels.y - rect.y - rect.height);
    atlas->m_sprites[name] = {{low / pixels, (low + size) / pixels}, size / record.scale, border / record.scale};
  }
  return atlas;
}

Ref<UIAtlas> UIAtlas::Default() {
  static Ref<UIAtlas> atlas;
  if (!atlas) atlas = Resources::Load<UIAtlas>("interface");
  return atlas;
}

const UIRegion* UIAtlas::Find(std::string_view sprite) const {
  const UIAtlas* source = Source();
  if (!source) return nullptr;
  const auto found = source->m_sprites.find(sprite);
  return found == source->m_sprites.end() ? nullptr : &found->second;
}

Ref<Texture> UIAtlas::GetTexture() const { return Source() ? Source()->m_texture.get() : nullptr; }

void UIAtlas::ForwardTo(UIAtlas* other) {
  m_forwarding = true;
  m_forward = other;
  UIStage::MarkAllChanged();
}

}  // namespace vantora
