/*
 * Checks which values the settings take on when they load, and how the quality profiles and the
 * menu camera follow the device. gui_settings keeps its values in statics and in Stores, so the
 * tests change the screen or the store and then call AwakeInit again to see what a fresh load
 * makes of it.
 */
#include "engine/audio/sound_source.h"
#include "engine/platform/stores.h"
#include "engine/render/screen.h"
#include "game/core/gui_settings.h"
#include "game/core/platform_utils.h"
#include "game/core/quality_manager.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using SettingsTest = WorldTest;

TEST_F(SettingsTest, TheFirstControlsSuitTheScreen) {
  Screen::SetNativeSize(1080, 1920);
  Object::Create("Settings")->Add<gui_settings>();
  EXPECT_EQ(Stores::Settings().GetInt("controlls_type"), 2);
  EXPECT_EQ(Stores::Settings().GetFloat("relative_sensitivity"), 1);

  Screen::SetNativeSize(1536, 2048);
  PlatformUtils::InitByResolutionAndOrientation();
  // This screen would choose type 0, as the second half shows, but the type 2 stored by the first
  // load has to win until DeleteAll clears it.
  gui_settings::AwakeInit();
  EXPECT_EQ(gui_settings::s_controlls_type, eControllsType::CTRL_RELATIVE) << "a stored choice holds";

  Stores::Settings().DeleteAll();
  gui_settings::AwakeInit();
  // The fallback of -1 keeps a missing key from passing for the expected 0.
  EXPECT_EQ(Stores::Settings().GetInt("controlls_type", -1), 0);
  EXPECT_EQ(Stores::Settings().GetFloat("relative_sensitivity"), 2.5f);
}

TEST_F(SettingsTest, EachOrientationHasItsOwnButtonLayout) {
  Object::Create("Settings")->Add<gui_settings>();
  // Saved before a size is set, and read back at 1280x720, so the test relies on the screen
  // starting in landscape. Portrait has an entry of its own and shows its default in between.
  gui_settings::s_buttons_layout = eButtonLayout::BL_RIGHT_UP;
  gui_settings::SaveState();
  Screen::SetNativeSize(720, 1280);
  gui_settings::AwakeInit();
  EXPECT_EQ(gui_settings::s_buttons_layout, eButtonLayout::BL_LEFT_DOWN);
  Screen::SetNativeSize(1280, 720);
  gui_settings::AwakeInit();
  EXPECT_EQ(gui_settings::s_buttons_layout, eButtonLayout::BL_RIGHT_UP);
}

TEST_F(SettingsTest, TheMusicIsScaledOnceHoweverOftenTheSettingsLoad) {
  Stores::Settings().SetFloat("music_volume", 0.5f);
  const auto music = Spawn(R"({"name": "Music", "components": {"SoundSource": {"volume": 0.8}}})")->Get<SoundSource>();
  Object::Create("Settings")->Add<gui_settings>();
  // A second load. The volume must remain 0.8 * 0.5 = 0.4; scaling the already scaled value again
  // would leave 0.2.
  gui_settings::AwakeInit();
  EXPECT_FLOAT_EQ(music->volume, 0.4f);
  EXPECT_FLOAT_EQ(Listener::s_volume, 0.7f);
}

TEST_F(SettingsTest, TheMusicListRotatesWhateverIsStored) {
  Object::Create("Settings")->Add<gui_settings>();
  // Spawns a new list per call, so the position in the rotation has to come from the stored number
  // and not from the component.
  const auto next_track = [this] {
    Spawn(R"({"name": "List", "components": {"MusicList": {"music_list": ["A", "B"]}}, "children": [
        {"name": "A", "components": {"SoundSource": {}}}, {"name": "B", "components": {"SoundSource": {}}}]})");
    RunFrames();
    return gui_settings::GetMusic()->Name();
  };
  // One number lies past the end of the two-track list and one is negative; both must lead to A,
  // B, A.
  for (const int stored : {7, -3}) {
    CloudPrefsWrapper::SetInt("music_list_survival", stored);
    for (const char* track : {"A", "B", "A"}) EXPECT_EQ(next_track(), track);
  }
}

TEST_F(SettingsTest, AQualityWithoutAProfileTakesTheNextLower) {
  using enum QualityPlatform;
  const auto applied = [this](QualityPlatform choice, const std::string& lowest) {
    Stores::Settings().SetInt("s_settings_quality", Ordinal(choice));
    const Ref<Object> manager = Spawn(R"({"name": "Quality", "children": [{"name": "Low"}, {"name": "Middle"}],
        "components": {"QualityManager": {"quality_list": [{"platform_type": "Android_3", "disable_objects": ["Middle"]},
                                                           {"platform_type": ")" +
                                      lowest + R"(", "disable_objects": ["Low"]}]}}})");
    // Returns the name of the child that was switched off, using the bool as an index: if "Low" is
    // still active the index is 1, "Middle", otherwise it is 0, "Low" itself. Android_5 has no
    // profile, falls to Android_3 and so gives "Middle".
    return manager->Child(manager->Child(0)->IsActive())->Name();
  };
  EXPECT_EQ(applied(Android_5, "Android_1"), "Middle");
  EXPECT_EQ(applied(Android_2, "Android_1"), "Low");
  EXPECT_EQ(applied(Android_2, "PC_Mac"), "Low");
}

TEST_F(SettingsTest, TheMenuCameraKeepsOffTheEndsOfATallScreen) {
  Rect viewport{0, 0, 1, 1};
  Screen::SetNativeSize(1080, 1920);
  EXPECT_FALSE(PlatformUtils::GetScreenSafeMainMenuCameraRect(viewport));
  Screen::SetNativeSize(1080, 2400);
  EXPECT_TRUE(PlatformUtils::GetScreenSafeMainMenuCameraRect(viewport));
  // The strip cut from the height is shared by both ends: (1 - 0.945) / 2 = 0.0275.
  EXPECT_NEAR(viewport.y, 0.0275f, 1e-4f);
  EXPECT_NEAR(viewport.height, 0.945f, 1e-4f);
}

}  // namespace
}  // namespace vantora
