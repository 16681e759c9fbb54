#pragma once

#include "engine/ui/ui_text_layout.h"
#include "engine/ui/ui_widget.h"

namespace vantora {

/// What a label does with text that is too long: gets smaller; breaks into lines and gets smaller only if its height
/// is given too; or runs over its rectangle.
VANTORA_ENUM(UIOverflow, Shrink, Wrap, Spill);
VANTORA_ENUM(UITextEffect, None, Shadow, Outline);

/// Text. "[rrggbb]" and "[rrggbbaa]" change its colour and "[-]" goes back to the one before. Letters are drawn at
/// the size that they have on screen, so they are sharp at any scale.
class UILabel : public UIWidget {
 public:
  static void Describe(Type<UILabel>& type);

  const std::string& Text() const { return m_text; }
  void SetText(std::string_view text);
  /// Shows the number in decimal.
  void SetNumber(long long number);

  Ref<UIFont> Font() const { return m_font ? m_font : UIFont::Default(); }
  void SetFont(Ref<UIFont> font);
  int FontSize() const { return m_font_size; }
  void SetFontSize(int size);
  bool IsBold() const { return m_bold; }
  void SetBold(bool bold);
  int Spacing() const { return m_spacing; }
  void SetSpacing(int spacing);
  void SetMarkup(bool markup);
  /// Sets the letters that the font has in its own first face (Latin letters, digits, signs) apart from those that it
  /// draws from a fallback face: a size of 0 sets all alike.
  void SetOwnFaceStyle(int font_size, bool bold, int spacing);

  /// Multiplies its colour from the top of each line to the bottom; white is none.
  Color GradientTop() const { return m_gradient_top; }
  Color GradientBottom() const { return m_gradient_bottom; }
  void SetGradient(Color top, Color bottom);
  UITextEffect Effect() const { return m_effect; }
  Color EffectColor() const { return m_effect_color; }
  /// How far the shadow falls to the right and down; an outline is as thick as the first of the two.
  Vec2 EffectDistance() const { return m_effect_distance; }

  /// The size of the text as it is drawn.
  Vec2 PrintedSize() const { return Layout().Size(); }
  int LineCount() const { return Layout().LineCount(); }
  /// Where the character at that code point of the text lies in the label's space; nothing for markup.
  std::optional<UIBox> CharacterBox(int index) const;

  void OnFieldsChanged() override { MarkTextChanged(); }

  /// Gives the running labels of each size group, within one root, the smallest size that any of them shrinks to, so
  /// that a row of buttons reads as one. True if a label changed.
  static bool ShareSizes(const std::vector<UIWidget*>& widgets);

 protected:
  Vec2 NaturalSize() const override;
  void PrepareFill(float pixels_per_unit) override;
  void OnFill(std::vector<UIQuad>& quads) override;
  bool SnapsToPixels() const override { return true; }

 private:
  enum class Pass { kEffect, kLetters };

  void MarkTextChanged();
  const UITextLayout& Layout() const;
  /// The left end of the middle of a line.
  Vec2 LineStart(int line) const;
  void FillPass(Pass pass, std::vector<UIQuad>& quads) const;

  std::string m_text;
  Ref<UIFont> m_font;
  int m_font_size = 28;
  bool m_bold = false;
  int m_spacing = 0;
  float m_line_height = 1.2f;
  UIPivot m_align = UIPivot::Center;
  UIOverflow m_overflow = UIOverflow::Shrink;
  float m_max_width = 0;     ///< For a label that is as wide as its text.
  std::string m_size_group;  ///< Labels that keep to one size; empty for none.
  float m_size_cap = 0;      ///< The size of the smallest of its group.
  bool m_markup = true;
  int m_own_face_size = 0;
  bool m_own_face_bold = false;
  int m_own_face_spacing = 0;
  Color m_gradient_top;
  Color m_gradient_bottom;
  UITextEffect m_effect = UITextEffect::None;
  Color m_effect_color{0, 0, 0, 0.8f};
  Vec2 m_effect_distance{2, 2};

  mutable UITextLayout m_layout;
  mutable std::optional<Vec2> m_layout_room;  ///< What the layout was made for; nothing when it is out of date.
  mutable std::string_view m_layout_language;
  float m_drawn_density = 0;  ///< Pixels per unit at the last fill.
  float m_seen_density = 0;
};

// For labels that may be missing.
inline void SetText(UILabel* label, std::string_view text) {
  if (label) label->SetText(text);
}
inline void SetNumber(UILabel* label, long long number) {
  if (label) label->SetNumber(number);
}

}  // namespace vantora
