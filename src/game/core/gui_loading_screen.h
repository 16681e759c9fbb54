#pragma once

#include "engine/world/component.h"

namespace vantora {

class EmojiLabel;
class GuiEventDetails;
class Texture;
class UILabel;
class UITexture;

/// The scene before a mission: shows its picture and name, then loads it.
class gui_loading_screen : public Component {
 public:
  static void Describe(Type<gui_loading_screen>& type);

  Ref<Texture> loading_texture;      ///< If none, the mission's own picture.
  std::string loading_texture_name;  ///< The picture when no mission's is shown.
  bool show_loading_text = true;
  Ref<UILabel> loading_label;
  Ref<EmojiLabel> mission_name_label;
  Ref<UITexture> ui_texture_landscape;  ///< Always hidden.
  Ref<UITexture> ui_texture_portrait;   ///< Shows the picture in either orientation.
  Ref<GuiEventDetails> gui_event_details;
  bool use_tween_fade_in = false;  ///< If set, the end of a fade-in must call `OnLoadLevel`.
  std::string m_mission_name = " ";

  void OnLoadLevel();

  void OnCreate() override;
  void OnStart() override;

 private:
  void ChoosePictureAndName();
  Routine LoadNextFrameCR();
};

}  // namespace vantora
