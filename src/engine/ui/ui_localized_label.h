#pragma once

#include "engine/world/component.h"

namespace vantora {

class UIFont;
class UILabel;

/// Fills the label of its object from the language table, in a font and size that suit the language.
class UILocalizedLabel : public Component {
 public:
  static void Describe(Type<UILocalizedLabel>& type);

  static inline float s_china_scale = 1.35f;
  static inline int s_china_spacing_x = 5;
  static inline bool s_china_font_style = false;  ///< Bold.

  std::string key;  ///< If empty, the label keeps its text and only its font follows the language.

  void OnLocalize();

  void OnEnable() override;
  void OnStart() override;

 private:
  void ApplyLanguageFont(UILabel& label);

  int m_orig_font_size = 0;
  int m_orig_spacing_x = 0;
  bool m_orig_font_style = false;
  int m_language_type = 0;
  bool m_has_started = false;
};

/// Holds the two fonts that localised labels switch between, on the template "localize_fonts".
class UILocalizeFonts : public Component {
 public:
  static void Describe(Type<UILocalizeFonts>& type);

  static inline Ref<UILocalizeFonts> s_instance;

  Ref<UIFont> default_font;
  Ref<UIFont> localized_font;

  /// None if the template is missing.
  static Ref<UILocalizeFonts> GetInstance();
};

}  // namespace vantora
