/*
 * Turns the characters of one recipe into small PNG pictures, taken from the colour bitmaps of an
 * installed font. BakeEmoji opens the font once, then loads one character after another into the
 * face's single glyph slot, and PictureOf copies each out before the next load replaces it.
 */
#include "bake/emoji.h"

#include <fmt/format.h>
#include <freetype/freetype.h>

#include "bake/fonts.h"
#include "bake/pictures/picture.h"
#include "bake/recipe.h"
#include "engine/base/text.h"

namespace vantora::bake {
namespace {

constexpr int kSide = 64;

/// FreeType gives blue, green, red and alpha, with the colours multiplied by the alpha.
Picture PictureOf(const FT_Bitmap& bitmap) {
  Picture picture(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Rows are stepped by pitch, since a row may take more bytes than its pixels need.
      const unsigned char* pixel = bitmap.buffer + y * bitmap.pitch + x * 4;
      const float alpha = pixel[3];
      // Dividing by alpha undoes the multiplication: a red of 64 under an alpha of 128 becomes
      // 0.5. Where alpha is 0 the pixel is left as it was made, which avoids 0 / 0.
      if (alpha > 0) picture.At(x, y) = {pixel[2] / alpha, pixel[1] / alpha, pixel[0] / alpha, alpha / 255};
    }
  }
  return picture;
}

}  // namespace

void BakeEmoji(Job& job) {
  RecipeBook book(job);
  const Recipe recipe = book.Open(job.Source());
  const std::string file = FindSystemFont(recipe["font"].Text());
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) job.Fail("FreeType does not start");
  // Releases the library on each way out from here on, and with it the face.
  const std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> owner(library, FT_Done_FreeType);
  FT_Face face = nullptr;
  // Each test relies on the one before: a file must be found to be opened, and a face must be open
  // to take its first fixed size.
  if (file.empty() || FT_New_Face(library, job.Locate(file).c_str(), 0, &face) || FT_Select_Size(face, 0)) {
    recipe["font"].Fail("no installed font of colour pictures has this name; see packages.txt");
  }
  for (const char32_t character : ToCodePoints(recipe["characters"].Text())) {
    const std::string code = fmt::format("{:04x}", static_cast<unsigned>(character));
    if (FT_Load_Char(face, character, FT_LOAD_COLOR) || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
      recipe["characters"].Fail("the font has no picture of " + code);
    }
    job.Write(fmt::format("pictures/{}/{}.png", job.Name(), code),
              PictureOf(face->glyph->bitmap).Shrunk(kSide, kSide).EncodePng());
  }
}

}  // namespace vantora::bake
