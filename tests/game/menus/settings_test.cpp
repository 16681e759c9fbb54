/*
 * Drives the settings pages through small JSON scenes, using the same messages and slider moves
 * the game's own widgets send. Page and slider are joined by name, so a message to the page or a
 * new slider value passes through the real handlers into static settings. Hiding a page is the
 * step that writes its setting to the store. The later tests read a message box, which is filled
 * either at once by a broadcast or some frames after a request. Values are set before the page is
 * shown, because showing it is what first places the slider.
 */
#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_slider.h"
#include "game/core/gui_settings.h"
#include "game/core/quality_manager.h"
#include "game/menus/gui_settings.h"
#include "game/online/billing_carrier_base.h"
#include "support/widget_test.h"

namespace vantora {
namespace {

using SettingsPages = WidgetTest;

TEST_F(SettingsPages, OnlyThePlayerMovesASettingAndClosingSavesIt) {
  Spawn(R"({"components": {"gui_settings": {}}})");
  gui_settings::s_controlls_type = eControllsType::CTRL_RELATIVE;
  gui_settings::s_relative_sensitivity = 4;
  gui_settings::s_tilt_sensitivity = 0.7f;
  Show(R"({"name": "Page", "components": {"GuiSettings": {"sensitivity_ui_slider": "Slider"}}, "children": [
           {"name": "Slider", "components": {"UISlider": {"on_change": "Page.OnSensitivitySliderValueChanged"}}}]})");
  // The half-way mark gives 2.5 on the relative scale, so the slider maps to a range and is not
  // the sensitivity itself.
  The<UISlider>("Slider")->SetValue(0.5f);
  EXPECT_FLOAT_EQ(gui_settings::s_relative_sensitivity, 2.5f);
  // Switching to tilt makes the page move the slider itself, to 1 for a sensitivity of 0.7. The
  // exact comparison below catches that move being written back as if the player had made it.
  Named("Page")->Send("OnTiltButtonClick");
  EXPECT_EQ(The<UISlider>("Slider")->Value(), 1);
  EXPECT_EQ(gui_settings::s_tilt_sensitivity, 0.7f);

  The<UISlider>("Slider")->SetValue(0.5f);
  // Deactivating the page triggers the save. The slider now works on tilt, so half of 0.7, 0.35,
  // reaches the store and not the relative 2.5.
  Named("Page")->SetActive(false);
  EXPECT_FLOAT_EQ(Stores::Settings().GetFloat("controlls_sensitivity"), 0.35f);
}

TEST_F(SettingsPages, TheQualitySliderHasFiveStepsAndADeadStretch) {
  Show(R"({"name": "Page", "components": {"GuiSettingsPerformance": {"performance_ui_slider": "."},
                                          "UISlider": {"on_change": ":GuiSettingsPerformance.OnPerformanceSliderValueChanged"}}})");
  // The order matters. Steps run from 12 to 16, and 0.995 already counts as the top one. The last
  // value, 0.8, lies nearer to the fourth step than to the third, yet the quality stays at the 14
  // that 0.5 has just set.
  for (const auto& [value, quality] : {std::pair(0.f, 12), {0.995f, 16}, {0.5f, 14}, {0.8f, 14}}) {
    The<UISlider>("Page")->SetValue(value);
    EXPECT_EQ(Ordinal(QualityManager::s_settings_quality), quality) << value;
  }
  Named("Page")->SetActive(false);
  EXPECT_EQ(Stores::Settings().GetInt("s_settings_quality"), 14);
}

TEST_F(SettingsPages, ALanguageButtonChoosesTheLanguageInItsName) {
  WriteContent("texts/localization.tsv", "KEY\tEnglish\tJP\n");
  // Both buttons share this text and the same click handler, so only the object's name tells the
  // handler which language was meant.
  const std::string choice = R"("components": {"UIWidget": {"size": 50}, "UICheckToggle": {"group": 1},
                                               "UIPushButton": {"on_click": "Page.OnLanguageSelectedClick"}}})";
  Show(R"({"name": "Page", "components": {"GuiSelectLanguage": {}, "UIGrid": {}}, "children": [
           {"name": "Language__English", )" +
       choice + R"(, {"name": "Language__JP", )" + choice + "]}");
  Click("Language__JP");
  RunFrames();
  EXPECT_EQ(UILanguageTable::language(), "JP");
}

TEST_F(SettingsPages, ARestoreIsReportedInCapitalsOnTwoLines) {
  Show(R"({"components": {"GuiSettings": {"gui_message_box": "Box"}}},
          {"name": "Box", "active": false, "components": {"UILabel": {}, "GuiMessageBox": {"message_label": "."}}})");
  // The flag stands for the outcome of a restore; the broadcast then makes the page read it, so it
  // must be set first.
  BillingCarrierBase::s_restore_transaction_success = true;
  m_root->Broadcast("OnTransactionRestoredResult");
  EXPECT_TRUE(Named("Box")->IsActive());
  EXPECT_EQ(The<UILabel>("Box")->Text(), "PURCHASES RESTORED\nSUCCESSFULLY");
  EXPECT_EQ(The<UILabel>("Box")->LineCount(), 2);
}

TEST_F(SettingsPages, SupportNamesTheMachineAndGivesTheAddressWhereNoMailProgramTakesIt) {
  WriteContent("texts/localization.tsv", "KEY\tEnglish\tRU\nSID_Settings_Write_To\tWrite to us at\tПишите нам\n");
  UILanguageTable::SetLanguage("RU");
  Show(
      R"({"name": "Page", "components": {"GuiSettings": {"support_box": "Box", "support_address": "help@example.org"}}},
          {"name": "Box", "active": false, "components": {"UILabel": {}, "GuiMessageBox": {"message_label": "."}}})");
  std::string opened;
  // The sink keeps the last line that starts with "Opening ", which is how the test sees the link
  // without anything being opened.
  SetLogSink([&opened](LogLevel, std::string_view text) {
    if (text.starts_with("Opening ")) opened = text;
  });
  // Tests open nothing, as a desktop without a mail program.
  Named("Page")->Send("OnSendEmailClick");
  // The sink holds a reference to the local string, so it is removed before that string goes out
  // of scope.
  SetLogSink({});
  EXPECT_FALSE(Named("Box")->IsActive()) << "the answer comes in a later frame";
  RunFrames();
  EXPECT_TRUE(Named("Box")->IsActive());
  // The table's text is put in capitals but the address is not, so capitals must be applied before
  // the two are joined.
  EXPECT_EQ(The<UILabel>("Box")->Text(), "ПИШИТЕ НАМ\nhelp@example.org") << "in capitals, as every text of the table";

  EXPECT_TRUE(opened.starts_with("Opening mailto:help@example.org?subject=Vantora%202&body=")) << opened;
  // The line breaks on both sides are escaped too, which proves that the device stands on a line
  // of its own in the mail body.
  EXPECT_NE(opened.find(GuiSettings::MyEscapeURL("\nDevice: " + Device::Machine() + "\n")), std::string::npos)
      << opened;
  EXPECT_EQ(opened.find("Television"), std::string::npos) << opened;
}

}  // namespace
}  // namespace vantora
