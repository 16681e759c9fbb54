#pragma once

#include "engine/world/component.h"

namespace vantora {

class GuiMessageBox;
class Sound;
class Texture;
class UIPushButton;
class UISlider;
class UIWidget;

/// The main page of the settings. They take effect at once and are saved when it closes.
class GuiSettings : public Component {
 public:
  static void Describe(Type<GuiSettings>& type);

  /// The next empty scene turns the screen.
  static inline bool s_wait_for_orientation_change = false;

  Ref<UISlider> sensitivity_ui_slider;
  Ref<Object> sensitivity_tilt_ui;  ///< The slider's two captions.
  Ref<Object> sensitivity_relative_touch_ui;
  Ref<UISlider> music_volume_ui_slider;
  Ref<UISlider> sound_volume_ui_slider;
  std::vector<Ref<UIPushButton>> control_type_buttons;  ///< By `eControllsType`, each with a toggle.
  Ref<GuiMessageBox> gui_message_box;
  Ref<Object> gui_waiting_screen;  ///< Hidden when the restoring of purchases ends.
  std::string support_address = "support@vantora.example";
  Ref<GuiMessageBox> support_box;  ///< Shows the address where no mail program takes the mail.
  /// A television has none of the rows for a touch screen, which would leave a band as high as one of them empty above
  /// the way out: there `panel` takes `television_height` instead (0 leaves it as it is).
  Ref<UIWidget> panel;
  float television_height = 0;

  // For content alone.
  Ref<Texture> plane_front;
  Ref<Texture> white_texture;
  Ref<Texture> calibrate_slide_bar;
  Ref<Sound> button_sound;
  Ref<Texture> chain_texture;
  Ref<Texture> check_mark;
  Ref<Texture> bomb_btn_texture;
  bool in_game = false;
  std::vector<Ref<UIPushButton>> buttons_layout_list;
  Ref<Object> FB_Login_Button;
  Ref<Object> FB_Logout_Button;
  Ref<Object> restore_transaction_button_go;

  void UpdateGui();
  void OnTouchButtonClick();
  void OnTiltButtonClick();
  void OnRelativeButtonClick();
  void OnJoypadButtonClick();
  void OnSensitivitySliderValueChanged();
  void OnMusicVolumeSliderValueChanged();
  void OnSoundVolumeSliderValueChanged();
  void OnChangeOrientationClick();
  void OnSendEmailClick();
  void OnTransactionRestoredResult();
  /// For the subject or body of a "mailto:" address.
  static std::string MyEscapeURL(std::string_view text);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine OpenCR();
  void FitPanel();
  /// The change came from the player, and not from the page setting the slider up.
  bool IsMovedByPlayer(const UISlider* slider) const { return slider && !m_inside_gui_update && !m_first_activation; }

  bool m_inside_gui_update = false;
  bool m_first_activation = true;
};

}  // namespace vantora
