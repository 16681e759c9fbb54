/*
 * Connects the sliders and buttons of the main settings page to the values in `gui_settings`.
 * `UpdateGui` carries the values to the widgets, and the slider handlers carry them back, so the
 * two directions must use matching formulas. Two flags tell the page's own changes from the
 * player's. The page also starts a change of orientation, writes the support mail and reports how
 * the restoring of purchases ended.
 */
#include "game/menus/gui_settings.h"

#include "engine/audio/sound.h"
#include "engine/base/class_state.h"
#include "engine/base/text.h"
#include "engine/platform/device.h"
#include "engine/platform/web.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/core/gui_settings.h"
#include "game/core/missions.h"
#include "game/hud/gui_hud.h"
#include "game/hud/gui_message_box.h"
#include "game/hud/gui_pause_menu.h"
#include "game/menus/gui_main_menu.h"
#include "game/online/billing_carrier_base.h"
#include "game/online/billing_system.h"
#include "game/online/global_ex.h"
#include "game/online/qyr_ads.h"
#include "game/progress/cloud_prefs_wrapper.h"

namespace vantora {

namespace {

using enum eControllsType;

constexpr float kLeastTiltSensitivity = 0.1f;
constexpr float kTiltSensitivityRange = 0.5f;

// The type is stored first because `UpdateGui` reads it to decide which slider and captions to
// show.
void Choose(GuiSettings& page, eControllsType controls) {
  gui_settings::s_controlls_type = controls;
  page.UpdateGui();
}

}  // namespace

VANTORA_COMPONENT(GuiSettings);
VANTORA_CLASS_STATE(GuiSettings, ClassState::StartingValues(GuiSettings::s_wait_for_orientation_change));

// "RestoreTransactions" is bound straight to `BillingSystem`, with no method of the page in
// between.
void GuiSettings::Describe(Type<GuiSettings>& type) {
  type.Field("sensitivity_ui_slider", &GuiSettings::sensitivity_ui_slider)
      .Field("sensitivity_tilt_ui", &GuiSettings::sensitivity_tilt_ui)
      .Field("sensitivity_relative_touch_ui", &GuiSettings::sensitivity_relative_touch_ui)
      .Field("music_volume_ui_slider", &GuiSettings::music_volume_ui_slider)
      .Field("sound_volume_ui_slider", &GuiSettings::sound_volume_ui_slider)
      .Field("control_type_buttons", &GuiSettings::control_type_buttons)
      .Field("gui_message_box", &GuiSettings::gui_message_box)
      .Field("gui_waiting_screen", &GuiSettings::gui_waiting_screen)
      .Field("support_address", &GuiSettings::support_address)
      .Field("support_box", &GuiSettings::support_box)
      .Field("panel", &GuiSettings::panel)
      .Field("television_height", &GuiSettings::television_height)
      .Field("plane_front", &GuiSettings::plane_front)
      .Field("white_texture", &GuiSettings::white_texture)
      .Field("calibrate_slide_bar", &GuiSettings::calibrate_slide_bar)
      .Field("button_sound", &GuiSettings::button_sound)
      .Field("chain_texture", &GuiSettings::chain_texture)
      .Field("check_mark", &GuiSettings::check_mark)
      .Field("bomb_btn_texture", &GuiSettings::bomb_btn_texture)
      .Field("in_game", &GuiSettings::in_game)
      .Field("buttons_layout_list", &GuiSettings::buttons_layout_list)
      .Field("FB_Login_Button", &GuiSettings::FB_Login_Button)
      .Field("FB_Logout_Button", &GuiSettings::FB_Logout_Button)
      .Field("restore_transaction_button_go", &GuiSettings::restore_transaction_button_go)
      .Message("UpdateGui", &GuiSettings::UpdateGui)
      .Message("OnTouchButtonClick", &GuiSettings::OnTouchButtonClick)
      .Message("OnTiltButtonClick", &GuiSettings::OnTiltButtonClick)
      .Message("OnRelativeButtonClick", &GuiSettings::OnRelativeButtonClick)
      .Message("OnJoypadButtonClick", &GuiSettings::OnJoypadButtonClick)
      .Message("OnSensitivitySliderValueChanged", &GuiSettings::OnSensitivitySliderValueChanged)
      .Message("OnMusicVolumeSliderValueChanged", &GuiSettings::OnMusicVolumeSliderValueChanged)
      .Message("OnSoundVolumeSliderValueChanged", &GuiSettings::OnSoundVolumeSliderValueChanged)
      .Message("OnChangeOrientationClick", &GuiSettings::OnChangeOrientationClick)
      .Message("OnSendEmailClick", &GuiSettings::OnSendEmailClick)
      .Message("RestoreTransactions", &BillingSystem::RestoreTransactions)
      .Message("OnTransactionRestoredResult", &GuiSettings::OnTransactionRestoredResult);
}

void GuiSettings::OnEnable() {
  FitPanel();
  StartRoutine(OpenCR());
}

void GuiSettings::FitPanel() {
  if (panel && television_height > 0 && GlobalEx::s_android_tv) panel->SetHeight(television_height);
}

// Sets the widgets up at once, but marks the chosen control type a frame later.
// `m_first_activation` falls last, so slider changes during the first opening are ignored. It is
// not raised again: on later openings `m_inside_gui_update` alone guards the set-up.
Routine GuiSettings::OpenCR() {
  UpdateGui();
  co_await NextFrame();
  const std::size_t chosen = Ordinal(gui_settings::s_controlls_type);
  // The list comes from content and may be shorter than the enum or have gaps; in that case no
  // button is marked.
  if (chosen < control_type_buttons.size() && control_type_buttons[chosen]) {
    control_type_buttons[chosen]->GetObject().Send("OnToggleSetTrue");
  }
  m_first_activation = false;
}

// The handlers change the values in memory as the player moves a slider; saving waits until here,
// so that dragging does not save at every step.
void GuiSettings::OnDisable() { gui_settings::SaveState(); }

void GuiSettings::UpdateGui() {
  // Setting a slider can bring its change message back to this page. While the flag is up the
  // handlers ignore it, and the stored values are not overwritten by ones read back from the
  // widgets. Keep every `SetValue` between the two assignments, and do not return between them, or
  // the sliders would stay deaf to the player.
  m_inside_gui_update = true;
  const eControllsType controls = gui_settings::s_controlls_type;
  SetShown(sensitivity_ui_slider, controls != CTRL_TOUCH);
  SetShown(sensitivity_tilt_ui, controls == CTRL_TILT);
  SetShown(sensitivity_relative_touch_ui, controls == CTRL_RELATIVE);
  if (sensitivity_ui_slider && controls == CTRL_TILT) {
    sensitivity_ui_slider->SetValue((gui_settings::s_tilt_sensitivity - kLeastTiltSensitivity) / kTiltSensitivityRange);
  }
  if (sensitivity_ui_slider && controls == CTRL_RELATIVE) {
    // Relative sensitivity runs from 1 to its maximum. If the maximum were 3, a sensitivity of 2
    // would put the slider at 0.5, and `Lerp` in the handler would turn 0.5 back into 2.
    sensitivity_ui_slider->SetValue(
        InverseLerp(1, gui_settings::s_relative_sensitivity_max, gui_settings::s_relative_sensitivity));
  }
  if (music_volume_ui_slider) music_volume_ui_slider->SetValue(gui_settings::s_music_volume);
  if (sound_volume_ui_slider) sound_volume_ui_slider->SetValue(gui_settings::s_sound_volume);
  m_inside_gui_update = false;
}

void GuiSettings::OnTouchButtonClick() { Choose(*this, CTRL_TOUCH); }

void GuiSettings::OnTiltButtonClick() { Choose(*this, CTRL_TILT); }

void GuiSettings::OnRelativeButtonClick() { Choose(*this, CTRL_RELATIVE); }

void GuiSettings::OnJoypadButtonClick() { Choose(*this, CTRL_JOYPAD); }

void GuiSettings::OnSensitivitySliderValueChanged() {
  // This test also covers a missing slider, so the value can be read below without another check.
  if (!IsMovedByPlayer(sensitivity_ui_slider)) return;
  const float value = sensitivity_ui_slider->Value();
  if (gui_settings::s_controlls_type == CTRL_TILT) {
    gui_settings::s_tilt_sensitivity = kLeastTiltSensitivity + kTiltSensitivityRange * value;
  } else if (gui_settings::s_controlls_type == CTRL_RELATIVE) {
    gui_settings::s_relative_sensitivity = Lerp(1, gui_settings::s_relative_sensitivity_max, value);
  }
}

void GuiSettings::OnMusicVolumeSliderValueChanged() {
  if (!IsMovedByPlayer(music_volume_ui_slider)) return;
  gui_settings::s_music_volume = music_volume_ui_slider->Value();
  gui_settings::SetMusicVolume(gui_settings::s_music_volume);
}

void GuiSettings::OnSoundVolumeSliderValueChanged() {
  if (!IsMovedByPlayer(sound_volume_ui_slider)) return;
  // `ApplySoundVolume` takes no argument, so the new volume has to be stored before the call.
  gui_settings::s_sound_volume = sound_volume_ui_slider->Value();
  gui_settings::ApplySoundVolume();
}

void GuiSettings::OnChangeOrientationClick() {
  const bool in_menu = Missions::s_main_menu_loaded;
  const Ref<GuiPauseMenu> pause_menu = GuiHud::s_instance ? GuiHud::s_instance->gui_pause_menu : nullptr;
  // The change needs someone to carry it out: the main menu when that is loaded, otherwise the
  // pause menu. If the one needed is missing, nothing happens, and in particular
  // `s_wait_for_orientation_change` is not left set for some later scene.
  if (in_menu ? !GuiMainMenu::s_instance : !pause_menu) return;
  s_wait_for_orientation_change = true;
  GuiHud::HideSettings();
  QyrAds::ClearAdsViews();
  if (in_menu) {
    GuiMainMenu::s_instance->StartOrientationChange();
  } else {
    pause_menu->OnExitToMainMenu();
  }
}

void GuiSettings::OnSendEmailClick() {
  // The blank lines at the top leave the player room to write above the device data. The text is
  // percent-encoded below, since its line breaks and spaces may not stand in an address as they
  // are.
  const std::string body = fmt::format(
      "\n\n\n\n==========================\nDevice: {}\nGraphics: {}\nOS: {}\nPlayerID: {}\nVersion: {}"
      "\n==========================\n\n",
      Device::Machine(), Graphics::Version(), Device::OperatingSystem(), CloudPrefsWrapper::PlayerId(),
      GlobalEx::gameVersion);
  // Where no mail program takes the mail, the player needs the address to write from elsewhere.
  Device::OpenAddress(
      fmt::format("mailto:{}?subject={}&body={}", support_address, MyEscapeURL("Vantora 2"), MyEscapeURL(body)),
      [page = Ref<GuiSettings>(this)](bool opened) {
        // The page is held by a `Ref` and tested again here, in case it has gone by the time the
        // answer comes.
        if (!opened && page && page->support_box)
          page->support_box->ShowModal(UILanguageTable::Get("SID_Settings_Write_To") + "\n" + page->support_address);
      });
}

std::string GuiSettings::MyEscapeURL(std::string_view text) { return PercentEncode(text); }

// The waiting screen goes first, so it is hidden even where there is no message box.
// `s_restore_transaction_success` must hold the result before this is called.
void GuiSettings::OnTransactionRestoredResult() {
  SetShown(gui_waiting_screen, false);
  if (!gui_message_box) return;
  // The store's own words, in the capitals of the rest of the interface.
  gui_message_box->ShowModal(ToUpper(
      BillingCarrierBase::s_restore_transaction_success ? "Purchases restored\nsuccessfully" : "Nothing to restore"));
}

}  // namespace vantora
