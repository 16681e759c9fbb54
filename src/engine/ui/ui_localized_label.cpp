/*
 * Sets a label's text by key and gives it the font, size, weight and spacing that suit the
 * language. This happens at the start, at each later enabling and on "OnLocalize", which
 * UILanguageTable broadcasts. The label's designed style is saved before the first change and each
 * new style is worked out from it, so switching back and forth does not add up. UILocalizeFonts
 * supplies the two fonts from a template that is copied on first need.
 */
#include "engine/ui/ui_localized_label.h"

#include "engine/base/class_state.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

/// Languages by what they need of a font.
enum LanguageGroup { kPlain, kEastAsian, kLarge, kBold };

constexpr int kLargestFontSize = 256;

LanguageGroup GroupOf(std::string_view language) {
  if (language == "Chinese" || language == "TW" || language == "JP" || language == "KR") return kEastAsian;
  if (language == "ID") return kLarge;
  return language == "RU" || language == "PL" || language == "TR" ? kBold : kPlain;
}

}  // namespace

VANTORA_COMPONENT(UILocalizedLabel);
VANTORA_CLASS_STATE(UILocalizedLabel,
                    ClassState::StartingValues(UILocalizedLabel::s_china_scale, UILocalizedLabel::s_china_spacing_x,
                                               UILocalizedLabel::s_china_font_style));
VANTORA_COMPONENT(UILocalizeFonts);
VANTORA_CLASS_STATE(UILocalizeFonts, ClassState::StartingValues(UILocalizeFonts::s_instance));

void UILocalizedLabel::Describe(Type<UILocalizedLabel>& type) {
  // A copy of a label that is enlarged already must not take that size for its own.
  type.Field("key", &UILocalizedLabel::key)
      .Copied("m_orig_font_size", &UILocalizedLabel::m_orig_font_size)
      .Copied("m_orig_spacing_x", &UILocalizedLabel::m_orig_spacing_x)
      .Copied("m_orig_font_style", &UILocalizedLabel::m_orig_font_style)
      .Copied("m_language_type", &UILocalizedLabel::m_language_type)
      .Message("OnLocalize", &UILocalizedLabel::OnLocalize);
}

void UILocalizedLabel::OnLocalize() {
  const Ref<UILabel> label = Get<UILabel>();
  if (!label) return;
  const std::string text = key.empty() ? label->Text() : UILanguageTable::Get(key);
  // Without a text, the label keeps both its text and its font.
  if (text.empty()) return;
  label->SetText(text);
  ApplyLanguageFont(*label);
}

void UILocalizedLabel::ApplyLanguageFont(UILabel& label) {
  // A size of 0 means that the design has not been saved yet. Saving it again later would take an
  // enlarged size for the design.
  if (m_orig_font_size == 0) {
    m_orig_font_size = label.FontSize();
    m_orig_spacing_x = label.Spacing();
    m_orig_font_style = label.IsBold();
  }
  const LanguageGroup group = GroupOf(UILanguageTable::language());
  // kPlain is 0, like the starting value of m_language_type, so a label that has only seen plain
  // languages keeps its own font and style. A change within a group, such as JP to KR, needs
  // nothing either.
  if (!Change(m_language_type, group)) return;

  if (const auto fonts = UILocalizeFonts::GetInstance()) {
    label.SetFont(group == kPlain ? fonts->default_font : fonts->localized_font);
  }
  const float scale = group == kEastAsian || group == kLarge ? s_china_scale : 1;
  // At a scale of 1.35, a size of 200 would become 270 and is held at 256.
  label.SetFontSize(Clamp(ToInt(m_orig_font_size * scale), 0, kLargestFontSize));
  // East Asian text ignores the label's own weight; elsewhere a bold design stays bold.
  label.SetBold(group == kEastAsian ? s_china_font_style : group == kBold || m_orig_font_style);
  label.SetSpacing(group == kEastAsian ? s_china_spacing_x : m_orig_spacing_x);
  // What the language needs is for its own characters: Latin letters and digits among them keep the label's design.
  if (group == kEastAsian) {
    label.SetOwnFaceStyle(m_orig_font_size, m_orig_font_style, m_orig_spacing_x);
  } else {
    label.SetOwnFaceStyle(0, false, 0);
  }
}

void UILocalizedLabel::OnEnable() {
  // Before the start this does nothing, so the first enabling does not localise twice. Later ones
  // pick up a language chosen in the meantime.
  if (m_has_started) OnLocalize();
}

void UILocalizedLabel::OnStart() {
  m_has_started = true;
  OnLocalize();
}

void UILocalizeFonts::Describe(Type<UILocalizeFonts>& type) {
  type.Field("default_font", &UILocalizeFonts::default_font).Field("localized_font", &UILocalizeFonts::localized_font);
}

Ref<UILocalizeFonts> UILocalizeFonts::GetInstance() {
  if (s_instance) return s_instance;
  const Ref<Object> holder = Resources::LoadTemplate("localize_fonts");
  // Nothing is remembered here, so the next call tries again.
  if (!holder) return nullptr;
  const Ref<Object> copy = holder->Copy();
  copy->KeepAcrossScenes();
  return s_instance = copy->Get<UILocalizeFonts>();
}

}  // namespace vantora
