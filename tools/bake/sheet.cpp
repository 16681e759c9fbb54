/*
 * Draws captioned previews of models, pictures or levels onto one PNG for viewing at a glance.
 * Each subject is matched against the content files and becomes a list of figures, with level
 * subjects handed to their own drawing code. The figures are then laid out from left to right in
 * rows, on a canvas that grows downwards as needed.
 */
#include "bake/sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "bake/fonts.h"
#include "bake/levels/level_views.h"
#include "bake/models/library.h"
#include "bake/models/preview.h"
#include "bake/models/ruin.h"
#include "bake/pictures/picture_steps.h"
#include "engine/base/text.h"

namespace vantora::bake {
namespace {

constexpr int kSheetWidth = 1800;
constexpr int kMargin = 6;
constexpr int kCaptionHeight = 20;
constexpr Color kPaper{0.13f, 0.14f, 0.16f};
constexpr Color kBackdrop{0.42f, 0.47f, 0.5f};

class Lettering {
 public:
  Lettering() {
    // FreeType returns nonzero on failure, and the second call is not tried if the first fails.
    if (FT_Init_FreeType(&m_library) ||
        FT_New_Face(m_library, FindSystemFont("OpenSans-Regular.ttf").c_str(), 0, &m_face)) {
      throw ContentError("captions need the font Open Sans; see packages.txt");
    }
    FT_Set_Pixel_Sizes(m_face, 0, 13);
  }
  Lettering(const Lettering&) = delete;
  // This also frees the face, which belongs to the library. A copy of this object would free both
  // twice, so copying is disabled.
  ~Lettering() { FT_Done_FreeType(m_library); }

  Picture Write(const std::string& text, int width) const {
    constexpr int kBaseline = 14;
    Picture line(width, kCaptionHeight);
    int x = 0;
    for (const char32_t letter : ToCodePoints(text)) {
      if (FT_Load_Char(m_face, letter, FT_LOAD_RENDER)) continue;
      // The next load reuses this glyph's storage, so its pixels are copied out at once. Rows are
      // pitch bytes apart, which may be more than the width.
      const FT_Bitmap& bitmap = m_face->glyph->bitmap;
      Picture glyph(bitmap.width, bitmap.rows);
      for (int i = 0; i < std::ssize(glyph.pixels); ++i) {
        glyph.pixels[i] = kWhite.WithAlpha(bitmap.buffer[i / glyph.width * bitmap.pitch + i % glyph.width] / 255.f);
      }
      line.Draw(glyph, x + m_face->glyph->bitmap_left, kBaseline - m_face->glyph->bitmap_top);
      // Advances are in 64ths of a pixel: 512 moves the pen by 8.
      x += m_face->glyph->advance.x / 64;
    }
    return line;
  }

 private:
  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
};

/// Pieces are drawn apart.
Surface Exploded(const Ruin& ruin, const Bounds& bounds) {
  Surface all = ruin.stump;
  for (const Surface& piece : ruin.pieces) {
    // A piece whose centre is 1 to the right moves 0.7 further right, and all pieces rise by 0.6
    // of the model's height, clear of the stump.
    Append(all, piece,
           PoseMatrix((BoundsOf(piece).center - bounds.center) * 0.7f + kUp * bounds.Size().y * 0.6f, kNoRotation));
  }
  return all;
}

/// A model alone gets large views from all round; among many, the player's view and one from the front.
void AddModel(ModelLibrary& library, const std::string& path, bool alone, std::vector<Figure>& figures) {
  const Surface surface = library.Build(path).Merged();
  const Bounds bounds = BoundsOf(surface);
  const Vec3 size = bounds.Size();
  std::vector<std::pair<Surface, Vec3>> views = {{surface, {52, 15, 0}}, {surface, {25, 140, 0}}};
  if (alone) views.insert(views.end(), {{surface, {90, 0, 0}}, {surface, {0, 270, 0}}, {surface, {0, 180, 0}}});
  // The object test must come first, because reading an object as a flag fails.
  if (const Recipe ruin = library.Setting(path, "ruin"); alone && (ruin.IsObject() || ruin.Flag())) {
    views.emplace_back(Exploded(Demolish(surface, ruin), bounds), Vec3(35, 25, 0));
  }
  // Three large figures fill a row: with margins between them they end at 1788 of 1800.
  const int width = alone ? 590 : 218, height = width * 4 / 5;
  const std::string caption =
      fmt::format("{}: {} triangles, {:.1f} x {:.1f} x {:.1f}", path, surface.size(), size.x, size.y, size.z);
  for (std::size_t i = 0; i < views.size(); ++i) {
    // A model alone gets a figure for each view, with the caption on the first. Otherwise one
    // figure of double width holds both views side by side.
    if (alone || i == 0) figures.push_back({i ? "" : caption, Picture(alone ? width : 2 * width, height, kBackdrop)});
    figures.back().picture.Draw(DrawPortrait(views[i].first, views[i].second, width, height), alone ? 0 : i * width, 0);
  }
}

Figure PictureFigure(Job& job, const std::string& path) {
  constexpr int kLargest = 590, kNarrowest = 140, kSquare = 16;
  Picture subject = ReadPicture(job, path, path.starts_with("atlases/") ? 2 : 1);
  const std::string caption =
      fmt::format("{} {}x{}", std::filesystem::path(path).stem().string(), subject.width, subject.height);
  if (const int side = std::max(subject.width, subject.height); side > kLargest) {
    subject =
        subject.Shrunk(std::max(1, subject.width * kLargest / side), std::max(1, subject.height * kLargest / side));
  }
  // Small pictures are widened to leave room for the caption, but the checkerboard covers only the
  // subject, where it shows through transparent parts.
  Picture picture(std::max(subject.width, kNarrowest), subject.height);
  for (int y = 0; y < subject.height; ++y) {
    for (int x = 0; x < subject.width; ++x)
      picture.At(x, y) = Shaded(kBackdrop, (x / kSquare + y / kSquare) % 2 ? 0.7f : 0.8f);
  }
  picture.Draw(subject, 0, 0);
  return {caption, picture};
}

bool IsWithin(const std::string& path, const std::string& subject) {
  // The separators keep "models/rock" from matching "models/rocket.json", while "models/rock.json"
  // and anything below "models/rock/" still match.
  return path == subject || path.starts_with(subject + "/") || path.starts_with(subject + ".");
}

std::vector<Figure> DrawSubject(const std::string& content, std::string subject, bool only_subject) {
  if (subject.ends_with('/')) subject.pop_back();
  if (subject.ends_with(".json")) subject.resize(subject.rfind('.'));
  Job job(content, subject);
  if (subject.starts_with("levels/")) return DrawLevelViews(job, subject);

  std::vector<Figure> figures;
  ModelLibrary library(job);
  std::vector<std::string> models;
  for (const std::string& file : FilesBelow(content)) {
    // A subject may also name one model inside a file, so "models/planes/jet" opens
    // "models/planes.json" too. The test on each path then drops its other models.
    if (file.starts_with("models/") &&
        (IsWithin(file, subject) || file == subject.substr(0, subject.rfind('/')) + ".json")) {
      for (const std::string& path : library.PathsIn(file)) {
        if (IsWithin("models/" + path, subject)) models.push_back(path);
      }
    } else if ((file.starts_with("pictures/") || file.starts_with("atlases/")) && IsWithin(file, subject)) {
      figures.push_back(PictureFigure(job, file));
    }
  }
  // Models wait until all files are searched, since the large views depend on there being just
  // one.
  for (const std::string& path : models) AddModel(library, path, only_subject && models.size() == 1, figures);
  if (figures.empty()) job.Fail("there are no models, pictures or atlases of that path");
  return figures;
}

}  // namespace

void DrawSheet(const std::string& content, const std::vector<std::string>& subjects, const std::string& file) {
  if (subjects.empty()) throw ContentError("a sheet needs subjects, such as models/planes");
  const Lettering lettering;
  Picture sheet(kSheetWidth, kMargin, kPaper);
  int x = kMargin, top = kMargin;
  for (const std::string& subject : subjects) {
    for (const auto& [caption, picture] : DrawSubject(content, subject, subjects.size() == 1)) {
      // The sheet's height is already below the tallest figure of the row, so it becomes the next
      // top. A figure too wide for any row still gets one to itself.
      if (x > kMargin && x + picture.width > kSheetWidth) x = kMargin, top = sheet.height;
      sheet.height = std::max(sheet.height, top + picture.height + kCaptionHeight + kMargin);
      // Pixels are stored row by row, so appending adds paper at the bottom and leaves the rest in
      // place. This holds only while the width is fixed.
      sheet.pixels.resize(sheet.width * sheet.height, kPaper);
      sheet.Draw(lettering.Write(caption, picture.width), x, top);
      sheet.Draw(picture, x, top + kCaptionHeight);
      x += picture.width + kMargin;
    }
  }
  // Writing comes last, so a subject that fails leaves the output file untouched.
  WriteBytes(file, sheet.EncodePng());
}

}  // namespace vantora::bake
