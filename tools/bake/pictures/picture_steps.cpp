/*
 * Turns source files into finished pictures, either one by one or packed into an atlas.
 * ReadPicture chooses a reader by file extension and serves both steps. For an atlas, ReadSprite
 * adds a name and border to each picture, Shelve assigns positions for a trial width, and
 * PastePadded copies the pixels once the width is settled. Shelve must have run with the final
 * width before any sprite is pasted or listed.
 */
#include "bake/pictures/picture_steps.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <set>

#include "bake/pictures/procedural.h"

namespace vantora::bake {
namespace {

constexpr int kAtlasScale = 2;
constexpr int kMaxAtlasSide = 4096;
/// Each sprite's edge pixels are repeated this far around it, so that filtering never reaches a neighbour.
constexpr int kPadding = 3;

struct Sprite {
  std::string name;
  Picture picture;
  // Left, top, right and bottom, in atlas pixels.
  std::array<int, 4> border{};
  // The top left corner of the picture itself, inside its padding.
  int x = 0;
  int y = 0;
};

Sprite ReadSprite(Job& job, const std::string& path) {
  // The name is the path below the source folder without its extension: in the folder "ui",
  // "ui/icons/gear.svg" becomes "icons/gear".
  Sprite sprite{std::filesystem::path(path.substr(job.Source().size() + 1)).replace_extension(),
                ReadPicture(job, path, kAtlasScale)};
  const std::vector<float> border =
      path.ends_with(".svg") ? SvgNumbers(job.Read(path), "data-border") : std::vector<float>();
  // Also keeps the remainder by `border.size()` below from dividing by zero.
  if (border.empty()) return sprite;
  for (std::size_t side = 0; side < 4; ++side)
    sprite.border[side] = RoundToInt(border[side % border.size()] * kAtlasScale);
  const auto [left, top, right, bottom] = sprite.border;
  // A single number serves all four sides. The remainder turns away three numbers, or more than
  // four.
  if (4 % border.size() || std::ranges::min(border) < 0 || left + right > sprite.picture.width ||
      top + bottom > sprite.picture.height) {
    throw ContentError(path + ": data-border must be \"left top right bottom\", or one number, and fit the drawing");
  }
  return sprite;
}

/// Lays sprites, sorted by height, on shelves; returns the height that they take.
int Shelve(std::vector<Sprite>& sprites, int width) {
  int x = 0, shelf = 0, bottom = 0;
  for (Sprite& sprite : sprites) {
    const int needed = sprite.picture.width + 2 * kPadding;
    // Taller than any width that BakeAtlas tries, so the caller moves on to a wider atlas.
    if (needed > width) return kMaxAtlasSide + 1;
    // At width 64, a sprite 30 wide needs 36, so a second one opens a new shelf below the first.
    if (x + needed > width) x = 0, shelf = bottom;
    sprite.x = x + kPadding;
    sprite.y = shelf + kPadding;
    x += needed;
    bottom = std::max(bottom, shelf + sprite.picture.height + 2 * kPadding);
  }
  return bottom;
}

void PastePadded(const Sprite& sprite, Picture& atlas) {
  const Picture& source = sprite.picture;
  for (int y = -kPadding; y < source.height + kPadding; ++y) {
    for (int x = -kPadding; x < source.width + kPadding; ++x) {
      // Clamping repeats the edge pixels into the padding, so a sprite needs at least one pixel
      // each way.
      atlas.At(sprite.x + x, sprite.y + y) = source.At(Clamp(x, 0, source.width - 1), Clamp(y, 0, source.height - 1));
    }
  }
}

}  // namespace

Picture ReadPicture(Job& job, const std::string& path, float svg_scale) {
  if (path.ends_with(".json")) return DrawProcedural(job, path);
  const std::string bytes = job.Read(path);
  if (path.ends_with(".svg")) {
    const std::vector<float> scale = SvgNumbers(bytes, "data-scale");
    // Unreadable text arrives as -1 and so fails here too.
    if (!scale.empty() && scale[0] <= 0) throw ContentError(path + ": data-scale must be a number above 0");
    return Picture::FromSvg(bytes, scale.empty() ? svg_scale : scale[0], path);
  }
  const std::optional<Image> image = Image::Decode(bytes);
  if (!image) throw ContentError(path + ": is no drawing, recipe, or sound PNG or JPEG file");
  return Picture(*image);
}

void BakePicture(Job& job) {
  // Read even for a .jpg, whose bytes are then copied unchanged, because this throws if the file
  // cannot be decoded.
  const Picture picture = ReadPicture(job, job.Source());
  if (job.Extension() == ".jpg") {
    job.Write(job.Source(), job.Read(job.Source()));
  } else {
    job.Write("pictures/" + job.Name() + ".png", picture.EncodePng());
  }
}

void BakeAtlas(Job& job) {
  std::vector<Sprite> sprites;
  std::set<std::string> names;
  for (const std::string& path : job.List(job.Source())) {
    sprites.push_back(ReadSprite(job, path));
    if (!names.insert(sprites.back().name).second) job.Fail("two sprites are called " + sprites.back().name);
  }
  if (sprites.empty()) job.Fail("an atlas is a folder of sprites");
  // Tallest first, so the first sprite on a shelf sets its height and shorter ones follow. Sprites
  // of equal height keep the order in which they were listed.
  std::ranges::stable_sort(sprites, std::greater(), [](const Sprite& sprite) { return sprite.picture.height; });

  int width = 64;
  // The width doubles until the shelves are no taller than it is.
  while (Shelve(sprites, width) > width) {
    if ((width *= 2) > kMaxAtlasSide) job.Fail(fmt::format("the sprites do not fit {0} by {0} pixels", kMaxAtlasSide));
  }
  // Rounds the height up to a power of two, such as 70 to 128. The width is one as well and no
  // smaller than the shelves, so the height cannot pass it.
  Picture atlas(width, std::bit_ceil<unsigned>(Shelve(sprites, width)));
  std::vector<std::string> entries;
  for (const Sprite& sprite : sprites) {
    PastePadded(sprite, atlas);
    // The rectangle leaves out the padding and counts rows from the top.
    entries.push_back(fmt::format(R"(  {{"name": "{}", "rect": [{}, {}, {}, {}], "border": [{}]}})", sprite.name,
                                  sprite.x, sprite.y, sprite.picture.width, sprite.picture.height,
                                  fmt::join(sprite.border, ", ")));
  }
  job.Write(job.Source() + ".png", atlas.EncodePng());
  job.Write(job.Source() + ".json",
            fmt::format("{{\"scale\": {}, \"sprites\": [\n{}\n]}}\n", kAtlasScale, fmt::join(entries, ",\n")));
}

}  // namespace vantora::bake
