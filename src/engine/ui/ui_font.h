#pragma once

#include <memory>
#include <vector>

#include "engine/ui/ui_geometry.h"
#include "engine/world/asset.h"

namespace vantora {

struct FontFace;

/// One character of one face. Lengths are fractions of the font size.
struct UIGlyph {
  FontFace* face = nullptr;
  unsigned index = 0;
  float advance = 0;
  bool embolden = false;  ///< Bold was asked for and no bold face has it.
};

/// A typeface with its fallbacks: fonts/NAME.json lists font files beside it as "faces" and "bold_faces".
class UIFont : public Asset {
 public:
  static constexpr std::string_view kFolder = "fonts";
  static std::unique_ptr<UIFont> Load(const std::string& path);
  /// That of labels which name none.
  static Ref<UIFont> Default();

  /// From the first face that has the character; the main face's empty box if none has.
  UIGlyph Find(char32_t character, bool bold) const;
  static float Kerning(const UIGlyph& left, const UIGlyph& right);
  /// From a face after the first of the plain ones: a letter that the font itself lacks.
  bool IsFallback(const UIGlyph& glyph) const;

 private:
  std::vector<FontFace*> m_faces;
  std::vector<FontFace*> m_bold_faces;
};

}  // namespace vantora
