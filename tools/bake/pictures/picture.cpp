/*
 * Reads, composes, shrinks and encodes pictures whose colours are not multiplied by their alpha.
 * Blending therefore has to weight colours by alpha, which Mean does for blocks of pixels and Over
 * for two layers. Images run bottom row first, so rows are flipped on the way in from an Image and
 * on the way out to PNG.
 */
#include "bake/pictures/picture.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include "engine/base/text.h"

namespace vantora::bake {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// The mean of a block of pixels, in which clear ones lend no colour.
Color Mean(const Picture& picture, int left, int top, int right, int bottom) {
  Color sum = kClear;
  for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x) {
      sum = sum + picture.At(x, y).WithAlpha(1) * picture.At(x, y).a;
    }
  }
  // The colour is divided by the total alpha, but the alpha by the whole block, including any part
  // beyond the picture. One opaque red pixel beside a clear one gives red at alpha 0.5.
  return sum.a > 0 ? (sum * (1 / sum.a)).WithAlpha(sum.a / ((right - left) * (bottom - top))) : kClear;
}

}  // namespace

Picture::Picture(const Image& image) : Picture(image.width, image.height) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) At(x, y) = image.At(x, height - 1 - y).ToColor();
  }
}

Picture Picture::FromSvg(const std::string& svg, float scale, const std::string& file) {
  const auto fail = [&](std::string_view reason) { throw ContentError(fmt::format("{}: {}", file, reason)); };
  if (!Contains(svg, "<svg") || !Contains(svg, "</svg>")) fail("needs a whole <svg> element");
  // This is a plain text search, so a match inside an SVG comment is refused too.
  for (const char* element : {"<text", "<use", "<image", "<filter", "<mask", "<clipPath", "<pattern"}) {
    if (Contains(svg, element)) fail(fmt::format("{}> cannot be drawn; use shapes, paths and gradients", element));
  }
  const auto load = [&](int columns) {
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), std::ssize(svg));
    SurfacePointer surface(IMG_LoadSizedSVG_RW(stream, columns, 0), SDL_FreeSurface);
    // The loader leaves the stream open. Closing it before the check means that a throw from
    // `fail` leaks nothing.
    SDL_RWclose(stream);
    if (!surface) fail(SDL_GetError());
    return surface;
  };
  // Zero columns loads the drawing at its own size, from which the scaled size is worked out.
  SurfacePointer surface = load(0);
  const int columns = RoundToInt(surface->w * scale), rows = RoundToInt(surface->h * scale);
  if (scale != 1) surface = load(columns);

  Picture picture(columns, rows);
  // The loaded size may differ from the rounded one, so only the overlap is copied and the rest
  // stays clear. Rows are `pitch` bytes apart, which need not equal their width in pixels.
  for (int y = 0; y < std::min(rows, surface->h); ++y) {
    const auto* row = reinterpret_cast<const Color32*>(static_cast<const char*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < std::min(columns, surface->w); ++x) picture.At(x, y) = row[x].ToColor();
  }
  return picture;
}

void Picture::Draw(const Picture& top, int x, int y) {
  for (int row = std::max(0, -y); row < std::min(top.height, height - y); ++row) {
    for (int column = std::max(0, -x); column < std::min(top.width, width - x); ++column) {
      Color& pixel = At(x + column, y + row);
      pixel = Over(top.At(column, row), pixel);
    }
  }
}

Picture Picture::Shrunk(int columns, int rows) const {
  Picture result(columns, rows);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const int left = x * width / columns, top = y * height / rows;
      // Blocks share their edges: 5 pixels shrunk to 2 columns split into 0-2 and 2-5. Taking at
      // least one pixel keeps a block from being empty when the result is larger than the source.
      result.At(x, y) = Mean(*this, left, top, std::max(left + 1, (x + 1) * width / columns),
                             std::max(top + 1, (y + 1) * height / rows));
    }
  }
  return result;
}

std::string Picture::EncodePng() const {
  constexpr int kBleed = 2;
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Only pixels equal to kClear are filled in. The mean reads this picture and not `image`, so
      // filled colours do not spread further.
      const bool blank = At(x, y) == kClear;
      image.At(x, height - 1 - y) =
          blank ? Mean(*this, x - kBleed, y - kBleed, x + kBleed + 1, y + kBleed + 1).WithAlpha(0) : At(x, y);
    }
  }
  return image.EncodePng();
}

Color Over(Color top, Color bottom) {
  const float alpha = top.a + bottom.a * (1 - top.a);
  if (alpha <= 0) return bottom == kClear ? top : bottom;
  // For two layers at alpha 0.5, the result has alpha 0.75 and the top weighs 0.5 / 0.75, or two
  // thirds.
  return Lerp(bottom, top, top.a / alpha).WithAlpha(alpha);
}

std::vector<float> SvgNumbers(std::string_view svg, std::string_view attribute) {
  svg.remove_prefix(std::min(svg.find("<svg"), svg.size()));
  svg = svg.substr(0, svg.find('>'));
  // Finds the first match in the tag's text, so an earlier attribute whose name ends in this one
  // would be taken instead.
  const std::size_t start = svg.find(fmt::format("{}=", attribute));
  if (start == svg.npos) return {};
  svg.remove_prefix(std::min(start + attribute.size() + 2, svg.size()));
  const std::string list = ReplaceAll(svg.substr(0, svg.find_first_of("\"'")), ",", " ");
  std::vector<float> numbers;
  for (const std::string_view word : Split(list, ' ')) {
    // A word that is no number becomes -1, which ReadSprite and ReadPicture reject along with real
    // negatives.
    if (!word.empty()) numbers.push_back(ParseNumber<float>(word).value_or(-1));
  }
  return numbers;
}

}  // namespace vantora::bake
