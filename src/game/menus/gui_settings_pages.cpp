/*
 * Runs the pages below the main settings page: the way back, the corner of the weapon buttons, the
 * calibration of the tilt and the quality of the picture. The classes do not call one another;
 * what they choose goes to `gui_settings` or `QualityManager`, and `GuiHud` is told where it
 * shows. Choices take effect while the page is open. The quality is stored when its page is
 * disabled, while the layout and tilt pages store nothing themselves.
 */
#include "game/menus/gui_settings_pages.h"

#include "engine/input/input.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/world/type.h"
#include "game/core/gui_settings.h"
#include "game/core/input_my.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/core/quality_manager.h"
#include "game/hud/gui_hud.h"
#include "game/hud/gui_pause_menu.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/gui_main_menu.h"

namespace vantora {

namespace {

using enum QualityPlatform;

constexpr float kLeastTilt = -0.95f;
constexpr float kMostTilt = 0.1f;
constexpr float kQualityStep = 0.25f;

// The layout is kept even without a HUD; with one, the buttons move at once. It is assigned first
// so that the HUD finds the new value.
void ChooseLayout(eButtonLayout layout) {
  gui_settings::s_buttons_layout = layout;
  if (GuiHud::s_instance) GuiHud::s_instance->UpdateButtonsLayout();
}

/// Between the last two steps the slider changes nothing.
QualityPlatform QualityAt(float value, QualityPlatform current) {
  // The five steps lie at 0, 0.25, 0.5, 0.75 and 1, and each limit leaves 0.01 for rounding. So
  // 0.25 gives `Android_2`, 0.3 already gives `Android_3`, and 0.9 keeps the current quality.
  return value < 0.01f   ? Android_1
         : value < 0.26f ? Android_2
         : value < 0.51f ? Android_3
         : value < 0.76f ? Android_4
         : value > 0.99f ? Android_5
                         : current;
}

}  // namespace

VANTORA_COMPONENT(GuiSettingsPage);

void GuiSettingsPage::Describe(Type<GuiSettingsPage>& type) {
  type.Field("activate_ingame_list", &GuiSettingsPage::activate_ingame_list)
      .Field("on_back_activate", &GuiSettingsPage::on_back_activate)
      .Message("OnSettingsBackButtonClick", &GuiSettingsPage::OnSettingsBackButtonClick);
}

// The page above is hidden whenever this one opens, and `OnSettingsBackButtonClick` swaps them
// back, so the two do not show together.
void GuiSettingsPage::OnEnable() {
  SetShown(on_back_activate, false);
  SetAllActive(activate_ingame_list, !Missions::s_main_menu_loaded);
}

// The page above comes first, then the main menu, and last the mission. There the selection for
// keys moves to the pause menu's settings button, since the dialog that held it is hidden.
void GuiSettingsPage::OnSettingsBackButtonClick() {
  if (on_back_activate) {
    GetObject().SetActive(false);
    on_back_activate->SetActive(true);
  } else if (Missions::s_main_menu_loaded) {
    GuiMainMenu::ActivateMenuPage(eGuiMenuPageType::GMP_SPECIAL_BACK);
  } else {
    GuiHud::HideSettings();
    if (GuiHud::s_instance && GuiHud::s_instance->gui_pause_menu)
      SelectByKeys(GuiHud::s_instance->gui_pause_menu->settings_button_go);
  }
}

VANTORA_COMPONENT(GuiSettingsButtonsLayout);

void GuiSettingsButtonsLayout::Describe(Type<GuiSettingsButtonsLayout>& type) {
  type.Field("buttons_layout_list", &GuiSettingsButtonsLayout::buttons_layout_list)
      .Message("OnLeftUpClick", &GuiSettingsButtonsLayout::OnLeftUpClick)
      .Message("OnLeftDownClick", &GuiSettingsButtonsLayout::OnLeftDownClick)
      .Message("OnRightUpClick", &GuiSettingsButtonsLayout::OnRightUpClick)
      .Message("OnRightDownClick", &GuiSettingsButtonsLayout::OnRightDownClick);
}

Routine GuiSettingsButtonsLayout::MarkCurrentCR() {
  co_await NextFrame();
  const std::size_t chosen = Ordinal(gui_settings::s_buttons_layout);
  if (chosen < buttons_layout_list.size() && buttons_layout_list[chosen])
    buttons_layout_list[chosen]->GetObject().Send("OnToggleSetTrue");
}

void GuiSettingsButtonsLayout::OnLeftUpClick() { ChooseLayout(eButtonLayout::BL_LEFT_UP); }

void GuiSettingsButtonsLayout::OnLeftDownClick() { ChooseLayout(eButtonLayout::BL_LEFT_DOWN); }

void GuiSettingsButtonsLayout::OnRightUpClick() { ChooseLayout(eButtonLayout::BL_RIGHT_UP); }

void GuiSettingsButtonsLayout::OnRightDownClick() { ChooseLayout(eButtonLayout::BL_RIGHT_DOWN); }

VANTORA_COMPONENT(GuiSettingsCalibrateTilt);

void GuiSettingsCalibrateTilt::Describe(Type<GuiSettingsCalibrateTilt>& type) {
  type.Field("calibrate_tilt_slider", &GuiSettingsCalibrateTilt::calibrate_tilt_slider);
}

void GuiSettingsCalibrateTilt::OnFrame() {
  constexpr float kMouseRange = 480;
  constexpr float kFollow = 0.3f;
  if (!calibrate_tilt_slider) return;
  Vec3 acceleration;
  // Without a reading from the device, the height of the mouse stands in: 240 of 480 gives 0, the
  // middle of -1 to 1. Heights beyond the range are caught by the clamp below.
  if (!PlatformUtils::GetAccelerationInput(acceleration))
    acceleration.y = Lerp(-1, 1, Input::MousePosition().y / kMouseRange);
  // Goes 0.3 of the remaining way in each frame, which smooths a shaking hand. Held at -0.5, a
  // start of 0 gives -0.15 and then -0.255. The pace depends on the frame rate, as no time enters
  // here.
  m_prev_zero_pos = Lerp(m_prev_zero_pos, Clamp(acceleration.y, kLeastTilt, kMostTilt), kFollow);
  // The ends are swapped on purpose of direction: 0.1 puts the slider at 0, and -0.95 puts it at
  // 1.
  calibrate_tilt_slider->SetValue(InverseLerp(kMostTilt, kLeastTilt, m_prev_zero_pos));
  gui_settings::s_controls_zero_pos = Clamp(m_prev_zero_pos, kLeastTilt, kMostTilt);
}

VANTORA_COMPONENT(GuiSettingsPerformance);

void GuiSettingsPerformance::Describe(Type<GuiSettingsPerformance>& type) {
  type.Field("performance_ui_slider", &GuiSettingsPerformance::performance_ui_slider)
      .Field("pause_menu_ui_widget", &GuiSettingsPerformance::pause_menu_ui_widget)
      .Field("resolution_ui_popup_list", &GuiSettingsPerformance::resolution_ui_popup_list)
      .Field("anti_aliasing_toggle", &GuiSettingsPerformance::anti_aliasing_toggle)
      .Message("UpdateGui", &GuiSettingsPerformance::UpdateGui)
      .Message("OnPerformanceSliderValueChanged", &GuiSettingsPerformance::OnPerformanceSliderValueChanged);
}

// The slider is set before the page starts to listen, a frame later, so that opening it for the
// first time does not change the quality. The pause menu is made invisible here and `OnDisable`
// shows it again.
Routine GuiSettingsPerformance::OpenCR() {
  UpdateGui();
  GuiHud::SetPauseMenuAlpha(0);
  co_await NextFrame();
  m_first_activation = false;
}

void GuiSettingsPerformance::OnDisable() {
  GuiHud::SetPauseMenuAlpha(1);
  // Switches off the page's own object as well, so that it does not reopen by itself if it was a
  // parent that was hidden.
  GetObject().SetActive(false);
  // The ordinal is what gets stored, so reordering `QualityPlatform` would change the meaning of
  // saved settings.
  Stores::Settings().SetInt("s_settings_quality", Ordinal(QualityManager::s_settings_quality));
}

void GuiSettingsPerformance::UpdateGui() {
  const QualityPlatform quality = QualityManager::s_settings_quality;
  // A quality outside the five steps has no place on the slider, which then stays where it is.
  if (!performance_ui_slider || quality < Android_1 || quality > Android_5) return;
  m_inside_gui_update = true;
  // `Android_3` is two steps from the first and gives 0.5, which `QualityAt` maps back to
  // `Android_3`. This needs the five values to follow one another in the enum.
  performance_ui_slider->SetValue((Ordinal(quality) - Ordinal(Android_1)) * kQualityStep);
  m_inside_gui_update = false;
}

void GuiSettingsPerformance::OnPerformanceSliderValueChanged() {
  if (!IsListening()) return;
  m_prev_quality_platform = QualityManager::s_settings_quality;
  QualityManager::s_settings_quality = QualityAt(performance_ui_slider->Value(), m_prev_quality_platform);
  // A drag reports many values within one step; the quality is applied again only when the step
  // changes.
  if (QualityManager::s_instance && QualityManager::s_settings_quality != m_prev_quality_platform)
    QualityManager::s_instance->ApplyQuality();
}

void GuiSettingsPerformance::OnFrame() {
  const int direction = IsListening() ? InputMy::GetAnyHorizontalAxisButton() : 0;
  // Keys move the slider by one whole step, for instance from 0.5 to 0.75. The quality is not set
  // here: that is left to `OnPerformanceSliderValueChanged`.
  if (direction != 0) performance_ui_slider->SetValue(performance_ui_slider->Value() + direction * kQualityStep);
}

}  // namespace vantora
