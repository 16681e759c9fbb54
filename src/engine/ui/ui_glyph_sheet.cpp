/*
 * Draws glyphs with FreeType on demand and packs them into one square texture. Get looks in
 * s_pictures first; for a new key, Render makes a bitmap and Store finds it a place on a shelf.
 * When there is no room, s_full stays set until StartAfresh empties the sheet, at twice the side
 * if asked. Texture, shelves, pictures and side describe one another, so they are reset together.
 */
#include "engine/ui/ui_glyph_sheet.h"

#include <map>
#include <tuple>

#include "engine/base/class_state.h"
#include "engine/render/texture.h"
#include "engine/ui/font_face.h"

#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

namespace vantora {

namespace {

constexpr int kFirstSide = 1024;
constexpr int kLargestSide = 4096;
constexpr int kWhiteSide = 4;
/// Around each picture, so that filtering does not reach the next one.
constexpr int kMargin = 1;
/// FreeType counts in 64ths of a pixel.
constexpr int kSubpixels = 64;
// The bold strength is the pixel size divided by this: at 28 pixels it is 64 units, or one pixel.
constexpr int kBoldStrokeShare = 28;

/// A row of pictures of about one height.
struct Shelf {
  int y;
  int height;
  // Pixels taken from the left edge, which is also where the next picture starts.
  int used;
};

using PictureKey = std::tuple<const FontFace*, unsigned, bool, int, int, int>;

// Only coverage: the sheet reads as white with it for alpha, and the widgets' colours tint it.
Ref<CoverageTexture> s_texture;
// Texture coordinates are fractions of this, so those handed out earlier are wrong once it
// changes.
int s_side = kFirstSide;
bool s_full = false;
std::vector<Shelf> s_shelves;
std::map<PictureKey, UIGlyphSheet::Picture> s_pictures;

}  // namespace

// Its pictures are keyed by the faces that drew them, which go with the other assets.
VANTORA_CLASS_STATE(UIGlyphSheet, ClassState::Reset(Lasting::kProcess, [] {
                      s_texture = nullptr;
                      s_side = kFirstSide;
                      s_full = false;
                      s_shelves.clear();
                      s_pictures.clear();
                    }));

namespace {

void ClearSheet(CoverageTexture& sheet) {
  // The white patch opens the first shelf, so pictures start to the right of it, and Reserve can
  // count on there being a last shelf.
  s_shelves = {{0, kWhiteSide, kWhiteSide}};
  sheet.Clear(s_side, s_side);
  const std::vector<std::uint8_t> white(kWhiteSide * kWhiteSide, 255);
  sheet.Paste(white, kWhiteSide, 0, 0);
}

CoverageTexture& Sheet() {
  if (!s_texture) {
    s_texture = Resources::Make<CoverageTexture>("glyphs", s_side, s_side);
    ClearSheet(*s_texture);
  }
  return *s_texture;
}

std::optional<glm::ivec2> Reserve(int width, int height) {
  for (Shelf& shelf : s_shelves) {
    // A height of 30 takes shelves from 30 to 42 high; a higher one would waste too much room.
    const bool suits = shelf.height >= height && shelf.height <= height + height / 3 + 2;
    if (suits && shelf.used + width <= s_side)
      return glm::ivec2(std::exchange(shelf.used, shelf.used + width), shelf.y);
  }
  const int y = s_shelves.back().y + s_shelves.back().height;
  if (y + height > s_side || width > s_side) return std::nullopt;
  // An eighth is added for slightly higher pictures to come: 40 makes a shelf of 45, unless the
  // sheet ends sooner.
  s_shelves.push_back({y, std::min(height + height / 8, s_side - y), width});
  return glm::ivec2(0, y);
}

/// The glyph as a bitmap, which the caller frees; null if it has none.
FT_Glyph Render(const UIGlyph& glyph, int pixel_size, int phase, int outline) {
  const FT_Face face = glyph.face->face;
  FT_Glyph shape = nullptr;
  // The size belongs to the face, which glyphs of other sizes share, so it is set before each
  // load.
  if (FT_Set_Pixel_Sizes(face, 0, pixel_size) != 0 ||
      FT_Load_Glyph(face, glyph.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
    return nullptr;
  }
  if (glyph.embolden) FT_Outline_Embolden(&face->glyph->outline, pixel_size * kSubpixels / kBoldStrokeShare);
  // The slot's outline has to be changed before FT_Get_Glyph copies it. Phase 1 shifts it by 21
  // units, about a third of a pixel.
  FT_Outline_Translate(&face->glyph->outline, phase * kSubpixels / UIGlyphSheet::kPhases, 0);
  if (FT_Get_Glyph(face->glyph, &shape) != 0) return nullptr;

  FT_Stroker stroker = nullptr;
  if (outline > 0 && FT_Stroker_New(FontFace::Library(), &stroker) == 0) {
    FT_Stroker_Set(stroker, outline, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The outer border replaces the shape, so the picture is the letter grown by the stroke. If no
    // stroker can be made, the plain letter is drawn.
    FT_Glyph_StrokeBorder(&shape, stroker, false, true);
    FT_Stroker_Done(stroker);
  }
  // On success the bitmap has replaced the outline and freed it; on failure the outline is still
  // ours to free.
  if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) return shape;
  FT_Done_Glyph(shape);
  return nullptr;
}

UIGlyphSheet::Picture Store(const FT_BitmapGlyphRec& glyph) {
  const int width = static_cast<int>(glyph.bitmap.width);
  const int height = static_cast<int>(glyph.bitmap.rows);
  if (width == 0 || height == 0) return {};
  CoverageTexture& sheet = Sheet();  // Before its shelves are looked at: making it lays out the first.
  const int framed_width = width + 2 * kMargin;
  const int framed_height = height + 2 * kMargin;
  const auto corner = Reserve(framed_width, framed_height);
  s_full |= !corner;
  if (!corner) return {};

  std::vector<std::uint8_t> picture(static_cast<std::size_t>(framed_width) * framed_height, 0);
  for (int row = 0; row < height; ++row) {
    // Rows are turned over, because FreeType's first row is the top one and the sheet's pictures
    // start at the bottom.
    const unsigned char* coverage = glyph.bitmap.buffer + (height - 1 - row) * glyph.bitmap.pitch;
    std::copy(coverage, coverage + width, picture.begin() + (row + kMargin) * framed_width + kMargin);
  }
  sheet.Paste(picture, framed_width, corner->x, corner->y);

  const Vec2 size(framed_width, framed_height);
  // FreeType's top is measured up from the baseline: a top of 20 and a height of 24 put the lower
  // edge at -5, margin included.
  const Vec2 low(glyph.left - kMargin, glyph.top - height - kMargin);
  return {{low, low + size}, {Vec2(*corner) / Vec2(s_side), (Vec2(*corner) + size) / Vec2(s_side)}};
}

}  // namespace

UIGlyphSheet::Picture UIGlyphSheet::Get(const UIGlyph& glyph, int pixel_size, int phase, float outline) {
  // Rounding to quarter pixels limits the number of different pictures: 1.3 becomes 5 quarters, or
  // 80 units.
  const int stroke = RoundToInt(outline * 4) * (kSubpixels / 4);
  const auto [entry, is_new] =
      s_pictures.try_emplace({glyph.face, glyph.index, glyph.embolden, pixel_size, phase, stroke});
  // Blanks are remembered too, so a glyph that found no room is not tried again before
  // StartAfresh.
  if (!is_new) return entry->second;
  if (const FT_Glyph bitmap = Render(glyph, pixel_size, phase, stroke)) {
    entry->second = Store(*reinterpret_cast<FT_BitmapGlyph>(bitmap));
    FT_Done_Glyph(bitmap);
  }
  return entry->second;
}

Ref<Texture> UIGlyphSheet::GetTexture() { return &Sheet(); }

// The middle of the white patch, so that filtering meets only white around it. It moves when the
// sheet grows.
Vec2 UIGlyphSheet::WhiteUv() { return Vec2(kWhiteSide / 2.f / s_side); }

bool UIGlyphSheet::IsFull() { return s_full; }

bool UIGlyphSheet::StartAfresh(bool grow) {
  // A refusal leaves the sheet and its pictures as they were.
  if (grow && s_side >= kLargestSide) return false;
  if (grow) s_side *= 2;
  s_full = false;
  s_pictures.clear();
  ClearSheet(Sheet());
  return true;
}

}  // namespace vantora
