#pragma once

#include "engine/world/component.h"
#include "game/core/quality_info.h"

namespace vantora {

class UICheckToggle;
class UIPushButton;
class UISlider;
class UIWidget;

/// The root of a page of the settings dialog: it knows where BACK leads.
class GuiSettingsPage : public Component {
 public:
  static void Describe(Type<GuiSettingsPage>& type);

  std::vector<Ref<Object>> activate_ingame_list;  ///< Shown only in a mission.
  Ref<Object> on_back_activate;                   ///< The page above; without one, BACK closes the dialog.

  void OnSettingsBackButtonClick();

  void OnEnable() override;
};

/// Chooses the corner of the weapon buttons.
class GuiSettingsButtonsLayout : public Component {
 public:
  static void Describe(Type<GuiSettingsButtonsLayout>& type);

  std::vector<Ref<UIPushButton>> buttons_layout_list;  ///< By `eButtonLayout`, each with a toggle.

  void OnLeftUpClick();
  void OnLeftDownClick();
  void OnRightUpClick();
  void OnRightDownClick();

  void OnEnable() override { StartRoutine(MarkCurrentCR()); }

 private:
  Routine MarkCurrentCR();
};

/// While it is open, the way that the device is held becomes the neutral tilt.
class GuiSettingsCalibrateTilt : public Component {
 public:
  static void Describe(Type<GuiSettingsCalibrateTilt>& type);

  Ref<UISlider> calibrate_tilt_slider;

  void OnFrame() override;

 private:
  float m_prev_zero_pos = 0;
};

/// Chooses the quality of the picture, with the pause menu out of the way so that the effect shows.
class GuiSettingsPerformance : public Component {
 public:
  static void Describe(Type<GuiSettingsPerformance>& type);

  Ref<UISlider> performance_ui_slider;  ///< Give it five steps.
  // For content alone.
  Ref<UIWidget> pause_menu_ui_widget;
  Ref<Object> resolution_ui_popup_list;
  Ref<UICheckToggle> anti_aliasing_toggle;

  void UpdateGui();
  void OnPerformanceSliderValueChanged();

  void OnEnable() override { StartRoutine(OpenCR()); }
  void OnFrame() override;
  void OnDisable() override;

 private:
  Routine OpenCR();
  bool IsListening() const { return performance_ui_slider && !m_inside_gui_update && !m_first_activation; }

  bool m_first_activation = true;
  bool m_inside_gui_update = false;
  QualityPlatform m_prev_quality_platform{};
};

}  // namespace vantora
