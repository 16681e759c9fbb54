/*
 * Finds the glyph for a character among a font's faces and measures it through FreeType. `Load`
 * reads the lists of files and opens each through `FontFace::Open`, which shares one face among
 * the fonts that name it. `Find` then searches those faces, and `GlyphOf` looks up an advance once
 * and stores it in the face.
 */
#include "engine/ui/ui_font.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/ui/font_face.h"
#include "engine/world/content_reader.h"

namespace vantora {

namespace {

struct FontRecord {
  static void Describe(Type<FontRecord>& type) {
    type.Field("faces", &FontRecord::faces).Field("bold_faces", &FontRecord::bold_faces);
  }

  std::vector<std::string> faces;
  std::vector<std::string> bold_faces;
};

/// What a thickened letter adds to its advance.
constexpr float kBoldAdvance = 0.03f;

std::vector<FontFace*> OpenAll(const std::vector<std::string>& names) {
  std::vector<FontFace*> faces;
  for (const std::string& name : names) {
    faces.push_back(&FontFace::Open(fmt::format("{}/{}/{}", Resources::Root(), UIFont::kFolder, name)));
  }
  return faces;
}

// Unscaled advances are in font units, so 1024 in a face of 2048 units per em gives 0.5. If the
// glyph fails to load, 0 stays stored and it is not tried again.
UIGlyph GlyphOf(FontFace& face, unsigned index, bool embolden) {
  const auto [advance, is_new] = face.advances.try_emplace(index, 0.f);
  if (is_new && FT_Load_Glyph(face.face, index, FT_LOAD_NO_SCALE) == 0) {
    advance->second = static_cast<float>(face.face->glyph->advance.x) / face.face->units_per_EM;
  }
  // The bold extra is added outside the stored value, which plain text shares: 0.5 becomes 0.53.
  return {&face, index, advance->second + (embolden ? kBoldAdvance : 0), embolden};
}

}  // namespace

FT_Library FontFace::Library() {
  static FT_Library library = nullptr;
  if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
  return library;
}

FontFace& FontFace::Open(const std::string& file) {
  // Kept for the process, by the file itself: each test case may link the same fonts into a folder of its own.
  static auto& faces = *new std::map<std::string, FontFace>;
  std::error_code unreadable;
  const std::filesystem::path real = std::filesystem::canonical(file, unreadable);
  // A map never moves its entries, so the reference stays valid as more are opened. If opening
  // fails, the entry keeps a null face and the next call tries again.
  FontFace& opened = faces[unreadable ? file : real.string()];
  if (!opened.face && FT_New_Face(Library(), file.c_str(), 0, &opened.face) != 0) {
    throw ContentError(file + ": is missing, or not a font");
  }
  return opened;
}

std::unique_ptr<UIFont> UIFont::Load(const std::string& path) {
  const std::string file = Resources::Locate(kFolder, path, {".json"});
  if (file.empty()) return nullptr;
  FontRecord record;
  ReadRecord(Resources::ReadFile(file), file, record);
  // `Find` and `IsFallback` take the first face without a test.
  if (record.faces.empty()) throw ContentError(file + ": lists no faces");

  auto font = std::make_unique<UIFont>();
  font->m_faces = OpenAll(record.faces);
  font->m_bold_faces = OpenAll(record.bold_faces);
  return font;
}

Ref<UIFont> UIFont::Default() {
  static Ref<UIFont> font;
  if (!font) font = Resources::Load<UIFont>("default");
  return font;
}

// All the bold faces are tried before any plain one. FreeType answers 0 for a character that a
// face lacks. A glyph from a plain face found for bold text is marked to be thickened.
UIGlyph UIFont::Find(char32_t character, bool bold) const {
  for (const auto* faces : {&m_bold_faces, &m_faces}) {
    if (faces == &m_bold_faces && !bold) continue;
    for (FontFace* face : *faces) {
      if (const unsigned index = FT_Get_Char_Index(face->face, character)) {
        return GlyphOf(*face, index, bold && faces == &m_faces);
      }
    }
  }
  return GlyphOf(*m_faces.front(), 0, false);
}

bool UIFont::IsFallback(const UIGlyph& glyph) const {
  return glyph.face != m_faces.front() && std::ranges::find(m_bold_faces, glyph.face) == m_bold_faces.end();
}

// Kerning is defined for pairs within one face, so other pairs get 0.
float UIFont::Kerning(const UIGlyph& left, const UIGlyph& right) {
  if (!left.face || left.face != right.face) return 0;
  FT_Vector kerning{};
  FT_Get_Kerning(left.face->face, left.index, right.index, FT_KERNING_UNSCALED, &kerning);
  return static_cast<float>(kerning.x) / left.face->face->units_per_EM;
}

}  // namespace vantora
