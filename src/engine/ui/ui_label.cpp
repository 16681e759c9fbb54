/*
 * Lays out a label's text when something asks for it, and turns it into quads of letter pictures
 * from the glyph sheet. The setters for text and font store a value and drop the room that the
 * layout was made for, so the next Layout() builds it again and several changes in a row cost one
 * build. Colours leave the layout alone. PrepareFill has to run before OnFill, because it settles
 * the density at which FillPass chooses its pictures. ShareSizes works across labels and caps each
 * size group at its smallest fitted size.
 */
#include "engine/ui/ui_label.h"

#include <algorithm>
#include <charconv>

#include "engine/ui/ui_glyph_sheet.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_stage.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

/// How far the baseline lies below the middle of a line, as a share of the font size: half a capital's height.
constexpr float kBaselineDrop = 0.357f;
/// Larger letters are stretched from this size.
constexpr float kLargestPixelSize = 192;
/// Above this size, whole pixels space letters evenly enough.
constexpr int kLargestPhasedSize = 32;
/// While its scale is changing, a label keeps letters that are off by up to this factor.
constexpr float kDensitySlack = 1.5f;

}  // namespace

VANTORA_COMPONENT(UILabel);

void UILabel::Describe(Type<UILabel>& type) {
  type.Base<UIWidget>()
      .Field("text", &UILabel::m_text)
      .Field("font", &UILabel::m_font)
      .Field("font_size", &UILabel::m_font_size)
      .Field("bold", &UILabel::m_bold)
      .Field("spacing", &UILabel::m_spacing)
      .Field("line_height", &UILabel::m_line_height)
      .Field("align", &UILabel::m_align)
      .Field("overflow", &UILabel::m_overflow)
      .Field("max_width", &UILabel::m_max_width)
      .Field("size_group", &UILabel::m_size_group)
      .Field("markup", &UILabel::m_markup)
      .Field("gradient_top", &UILabel::m_gradient_top)
      .Field("gradient_bottom", &UILabel::m_gradient_bottom)
      .Field("effect", &UILabel::m_effect)
      .Field("effect_color", &UILabel::m_effect_color)
      .Field("effect_distance", &UILabel::m_effect_distance)
      .Copied("m_own_face_size", &UILabel::m_own_face_size)
      .Copied("m_own_face_bold", &UILabel::m_own_face_bold)
      .Copied("m_own_face_spacing", &UILabel::m_own_face_spacing)
      .Message("SetText", &UILabel::SetText);
}

void UILabel::SetText(std::string_view text) {
  if (Change(m_text, text)) MarkTextChanged();
}

void UILabel::SetNumber(long long number) {
  char digits[24];
  // The longest number, -9223372036854775808, has 20 characters, so 24 are enough and the
  // conversion cannot fail. The returned pointer marks the end, so no terminating zero is needed.
  SetText({digits, std::to_chars(digits, std::end(digits), number).ptr});
}

void UILabel::SetFont(Ref<UIFont> font) {
  if (Change(m_font, font)) MarkTextChanged();
}

void UILabel::SetFontSize(int size) {
  if (Change(m_font_size, size)) MarkTextChanged();
}

void UILabel::SetBold(bool bold) {
  if (Change(m_bold, bold)) MarkTextChanged();
}

void UILabel::SetSpacing(int spacing) {
  if (Change(m_spacing, spacing)) MarkTextChanged();
}

void UILabel::SetMarkup(bool markup) {
  if (Change(m_markup, markup)) MarkTextChanged();
}

void UILabel::SetOwnFaceStyle(int font_size, bool bold, int spacing) {
  // The single | is deliberate: all three values must be stored, while || would stop at the first
  // that differs.
  if (Change(m_own_face_size, font_size) | Change(m_own_face_bold, bold) | Change(m_own_face_spacing, spacing)) {
    MarkTextChanged();
  }
}

void UILabel::SetGradient(Color top, Color bottom) {
  // A gradient moves no letter, so the layout is kept and only the quads are made again.
  if (Change(m_gradient_top, top) | Change(m_gradient_bottom, bottom)) MarkChanged();
}

void UILabel::MarkTextChanged() {
  // An empty room differs from any room, so the next Layout() rebuilds even if the rectangle is
  // the same.
  m_layout_room.reset();
  MarkChanged();
}

const UITextLayout& UILabel::Layout() const {
  // Spill ignores the rectangle. If no width is left or given, m_max_width stands in: a Wrap label
  // of given width 0 and m_max_width 300 is laid out in a room 300 wide.
  Vec2 room = m_overflow == UIOverflow::Spill ? Vec2() : GivenSize();
  if (room.x <= 0) room.x = m_max_width;
  // A label that keeps its text across a change of language still breaks its lines by the rules of the new one.
  if (Change(m_layout_room, room) | Change(m_layout_language, UILanguageTable::LanguageCode())) {
    // Both keys are stored by now, as the test does not short-circuit. Otherwise a change of room
    // could build with the former language and force a second build at the next call.
    m_layout.Build(m_text, {.font = Font(),
                            .bold = m_bold,
                            .markup = m_markup,
                            .size = static_cast<float>(m_font_size),
                            .spacing = static_cast<float>(m_spacing),
                            .line_height = m_line_height,
                            .room = room,
                            .most_size = m_size_cap,
                            .wrap = m_overflow == UIOverflow::Wrap,
                            .own_face = m_own_face_size > 0 ? std::optional(UITextLayout::OwnFace{
                                                                  .size = static_cast<float>(m_own_face_size),
                                                                  .bold = m_own_face_bold,
                                                                  .spacing = static_cast<float>(m_own_face_spacing)})
                                                            : std::nullopt,
                            .language = m_layout_language});
  }
  return m_layout;
}

// The first pass finds the smallest fitted size of each group, the second hands it out. Labels
// that fit at 28, 22 and 25 all get a cap of 22.
bool UILabel::ShareSizes(const std::vector<UIWidget*>& widgets) {
  struct Group {
    const Object* root;
    std::string_view name;
    float size;
  };
  // Kept from one layout to the next, so that a layout allocates nothing once it has run.
  static std::vector<Group> s_groups;
  // The entries hold bare pointers and views into the labels, so they are good only during a call;
  // the next call clears them before it reads any.
  static std::vector<UILabel*> s_members;
  s_groups.clear();
  s_members.clear();
  for (UIWidget* widget : widgets) {
    auto* label = dynamic_cast<UILabel*>(widget);
    if (!label || label->m_size_group.empty() || !label->IsRunning()) continue;
    s_members.push_back(label);
    const float size = label->Layout().FittedSize();
    // The root is part of the identity, so equal group names under two roots do not affect each
    // other.
    const Object* root = &label->GetObject().Root();
    const auto group = std::ranges::find_if(
        s_groups, [&](const Group& group) { return group.root == root && group.name == label->m_size_group; });
    if (group == s_groups.end()) {
      s_groups.push_back({root, label->m_size_group, size});
    } else {
      group->size = std::min(group->size, size);
    }
  }
  bool changed = false;
  for (UILabel* label : s_members) {
    const Object* root = &label->GetObject().Root();
    // This finds an entry for every member, because the first pass either made or joined one for
    // it.
    const auto group = std::ranges::find_if(
        s_groups, [&](const Group& group) { return group.root == root && group.name == label->m_size_group; });
    if (Change(label->m_size_cap, group->size)) {
      // The cap goes into the layout but is not one of the keys that Layout() compares, so the
      // layout has to be dropped by hand.
      label->MarkTextChanged();
      changed = true;
    }
  }
  return changed;
}

Vec2 UILabel::NaturalSize() const { return Layout().Size(); }

Vec2 UILabel::LineStart(int line) const {
  const UITextLayout& layout = Layout();
  const Vec2 align = FractionOf(m_align);
  const Vec2 point = LocalBox().At(align);
  const float top = point.y + layout.Size().y * (1 - align.y);
  return {point.x - layout.LineWidth(line) * align.x, top - layout.FontSize() * (0.5f + line * m_line_height)};
}

std::optional<UIBox> UILabel::CharacterBox(int index) const {
  const auto& characters = Layout().Characters();
  const auto character = std::ranges::find(characters, index, &UITextLayout::Character::source);
  if (character == characters.end()) return std::nullopt;
  const float size = m_layout.FontSize();
  // The box is one font size high around the middle of the line, whatever the character's own
  // scale; only its width follows that scale.
  return UIBox{{0, -size / 2}, {character->glyph.advance * character->scale * size, size / 2}}.Moved(
      LineStart(character->line) + Vec2(character->x, 0));
}

// Letters drawn at density 1 are kept while a tween passes 1.2, and are drawn anew once two calls
// in a row see the same density. A jump to 2 exceeds the slack and redraws at once, as does the
// first fill, where the drawn density is still 0.
void UILabel::PrepareFill(float pixels_per_unit) {
  const bool settled = Approximately(pixels_per_unit, std::exchange(m_seen_density, pixels_per_unit));
  if (Approximately(pixels_per_unit, m_drawn_density)) return;
  // Drawing the letters anew in each frame of a scale tween would only flood the glyph sheet.
  if (!settled && pixels_per_unit < m_drawn_density * kDensitySlack &&
      m_drawn_density < pixels_per_unit * kDensitySlack) {
    // The letters are still off by a little, so the stage is marked to have this looked at again.
    return UIStage::MarkChanged();
  }
  m_drawn_density = pixels_per_unit;
  MarkChanged();
}

void UILabel::OnFill(std::vector<UIQuad>& quads) {
  // The effect comes first so that the letters lie on top of it.
  if (m_effect != UITextEffect::None) FillPass(Pass::kEffect, quads);
  FillPass(Pass::kLetters, quads);
}

void UILabel::FillPass(Pass pass, std::vector<UIQuad>& quads) const {
  const float font_size = Layout().FontSize();
  // Font size 100 at density 3 would need letters of 300 pixels. The density drops to 1.92, the
  // pictures are made at 192, and dividing by 1.92 below brings the quads back to 100 units.
  const float density = std::min(m_drawn_density, kLargestPixelSize / font_size);
  // This also keeps a density of 0 away from the divisions below.
  if (RoundToInt(font_size * density) < 1) return;
  const bool is_effect = pass == Pass::kEffect;
  const float outline = is_effect && m_effect == UITextEffect::Outline ? m_effect_distance.x * density : 0;
  const bool is_shadow = is_effect && m_effect == UITextEffect::Shadow;
  // Whole pixels keep the shadow as sharp as the letters. The distance counts downwards, hence the
  // -1: (2, 2) at density 1.4 becomes (3, -3).
  const Vec2 offset = is_shadow ? glm::round(m_effect_distance * density) * Vec2(1, -1) : Vec2();

  int line = -1;
  Vec2 start;
  for (const UITextLayout::Character& character : m_layout.Characters()) {
    const Color color = character.color.value_or(GetColor().WithAlpha(1));
    if (!character.glyph.face || color.a <= 0) continue;
    if (Change(line, character.line)) start = LineStart(line);
    const int pixel_size = RoundToInt(font_size * character.scale * density);
    if (pixel_size < 1) continue;
    const int phases = pixel_size <= kLargestPhasedSize ? UIGlyphSheet::kPhases : 1;

    // The place is rounded to a fraction of a pixel, then split into a whole pixel and a phase.
    // With four phases, 10.3 becomes 10.25, which is pixel 10 and phase 1; floor keeps the phase
    // positive left of zero too. With one phase, x is whole and the phase is 0.
    const float x = Round((start.x + character.x) * density * phases) / phases;
    const Vec2 pen(std::floor(x), Round((start.y - kBaselineDrop * font_size) * density));
    const int phase = RoundToInt((x - pen.x) * UIGlyphSheet::kPhases);
    const auto picture = UIGlyphSheet::Get(character.glyph, pixel_size, phase, outline);
    if (picture.place.Size().x <= 0) continue;

    const UIBox place = picture.place.Moved(pen + offset);
    UIQuad& quad = quads.emplace_back(MakeQuad({place.low / density, place.high / density}, picture.uv, color));
    for (UIVertex& corner : quad) {
      // This is 0 at the baseline and 1 at the top of a capital. At font size 20 these lie 7.14
      // below and above the middle, and 7.14 / 14.28 is the half that is added or taken away.
      const float height = 0.5f + (corner.position.y - start.y) / (2 * kBaselineDrop * font_size);
      // An effect takes only its opacity from the letter, so coloured markup does not tint a
      // shadow or an outline.
      corner.color = is_effect ? m_effect_color * Color::Grey(1, color.a)
                               : color * Lerp(m_gradient_bottom, m_gradient_top, height);
    }
  }
}

}  // namespace vantora
