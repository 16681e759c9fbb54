/*
 * Checks how a quality profile reaches the shader globals, keywords, cameras and materials that
 * rendering reads. The fixture spawns one settings object; the tests push profiles into it with
 * UpdateByQuality, run frames, and then look mostly at global state rather than at the component.
 * A test that reads such state first sets the profile it depends on.
 */
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/quality.h"
#include "engine/render/screen.h"
#include "game/rendering/distortion.h"
#include "game/rendering/planar_water.h"
#include "game/rendering/render_settings_my.h"
#include "game/scripting/event_quality_settings.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class RenderSettingsTest : public WorldTest {
 protected:
  // The picture is written before Spawn so that it exists when the component that names it is
  // created.
  RenderSettingsTest() {
    WriteContent("pictures/mist.png", Image(2, 2).EncodePng());
    m_settings = Spawn(R"({"components": {"EventQualitySettings": {"fog_on": false}, "RenderSettingsMy": {
        "fog_texture": "mist", "dynamic_fog": ["Mist"], "dynamic_shadows_objects": ["Sun"]}},
      "children": [{"name": "Mist"},
                   {"name": "Sun", "active": false, "components": {"Camera": {}},
                    "children": [{"name": "Map", "components": {"DynamicShadowsRenderer": {"use_clouds": false}}}]},
                   {"name": "Eye", "tag": "MainCamera", "components": {"Camera": {}}}]})")
                     ->Get<RenderSettingsMy>();
  }

  static QualityInfo Full() { return {.use_fog = true, .use_snow = true, .use_dynamic_shadows = true}; }

  Ref<RenderSettingsMy> m_settings;
};

TEST_F(RenderSettingsTest, TheShadowMapFollowsTheScreen) {
  m_settings->UpdateByQuality(Full());
  // The longer side counts in either orientation, and the result stays between 512 and 2048: 2560
  // is cut to 2048, 480 is raised to 512, and 854 comes down to 832, which is 13 times 64.
  for (const auto& [width, height, size] :
       {std::array{1280, 720, 1280}, {2560, 1440, 2048}, {480, 854, 832}, {480, 320, 512}}) {
    Screen::SetNativeSize(width, height);
    RunFrames();
    EXPECT_EQ(ShaderGlobals().GetTexture("_ShadowTextureGlobalQYR")->Width(), size);
  }
  m_settings->UpdateByQuality({});
  RunFrames();
  EXPECT_FALSE(ShaderGlobals().GetTexture("_ShadowTextureGlobalQYR"));
  EXPECT_FALSE(FindObject("Sun"));
}

TEST_F(RenderSettingsTest, DetailFollowsTheProfile) {
  for (const auto& [specular, reflection, detail] :
       {std::tuple(true, true, 1000), {true, false, 480}, {false, true, 470}}) {
    m_settings->UpdateByQuality({.use_specular = specular, .use_street_reflection = reflection});
    EXPECT_EQ(Quality::s_shader_detail, detail);
  }
}

TEST_F(RenderSettingsTest, ALevelSwitchesFogOffOnlyOnceThereIsAProfile) {
  const Ref<EventQualitySettings> no_fog = m_settings->Get<EventQualitySettings>();
  // No profile has been set yet, so this call leaves no mark: the full profile below still turns
  // fog on. The same call made after it switches fog off.
  m_settings->ApplyScriptedQualitySettings(no_fog);
  m_settings->UpdateByQuality(Full());
  EXPECT_TRUE(Keywords::IsOn("QYR_FOG_ON"));
  m_settings->ApplyScriptedQualitySettings(no_fog);
  EXPECT_FALSE(Keywords::IsOn("QYR_FOG_ON"));
  EXPECT_FALSE(FindObject("Mist"));

  // Some keyword must still be set here, or the zero after ClearStaticData would prove nothing.
  EXPECT_NE(Keywords::Global(), 0u);
  RenderSettingsMy::ClearStaticData();
  EXPECT_EQ(Keywords::Global(), 0u);
}

TEST_F(RenderSettingsTest, FogBlendsAndNeverDividesByNothing) {
  m_settings->UpdateByQuality(Full());
  m_settings->FogLerp(0, 300, kBlack, 1);
  RunSeconds(0.5f);
  EXPECT_NEAR(m_settings->fog_color.r, 0.25f, 0.02f);
  EXPECT_EQ(m_settings->fog_max, -100);
  // The range is only 0.005 wide. The expected globals fit a width held at 0.01, since -1 / 0.01
  // is -100 and 10 / 0.01 is 1000; the bare width would give -200 and 2000.
  m_settings->FogLerp(10, 10.005f, kClear, 1);
  RunSeconds(1.2f);
  EXPECT_EQ(ShaderGlobals().GetColor("_FogColorGlobal"), kBlack);
  EXPECT_FLOAT_EQ(ShaderGlobals().GetFloat("_FogMultiplyParamGlobal"), -100);
  EXPECT_FLOAT_EQ(ShaderGlobals().GetFloat("_FogAddParamGlobal"), 1000);
}

TEST_F(RenderSettingsTest, AShadowRendererWithoutAParentUsesItsOwnCamera) {
  const Ref<Object> sun = Spawn(R"({"components": {"Camera": {}, "DynamicShadowsRenderer": {}}})");
  sun->Send("SetShadowMapSize", 4096);
  sun->Send("OnRenderMy");
  EXPECT_EQ(sun->Get<Camera>()->target->Width(), 2048);
}

TEST_F(RenderSettingsTest, WaterKeepsItsCamerasAndRestoresWhatItLowered) {
  WriteContent("materials/pond.json", "{}");
  m_settings->UpdateByQuality({.use_fog = true});
  const Ref<WaterQyr> water =
      Spawn(R"({"position": [0, -1, 10], "layer": 4, "components": {"MeshRenderer": {"materials": ["pond"]},
      "WaterQyr": {"m_ReflectLayers": [0, 4], "m_RefractLayers": [0], "texture_size_screen_ratio": 0.05}}})")
          ->Get<WaterQyr>();
  // Counted after the water is spawned but before a frame has run, so the two extra roots are what
  // it adds while rendering. Three frames must still add two, not six.
  const std::size_t roots = RootObjects().size();
  RunFrames(3);
  EXPECT_EQ(RootObjects().size(), roots + 2);
  EXPECT_EQ(Resources::Load<Material>("pond")->GetTexture("_ReflectionTex")->Width(), 128);
  EXPECT_TRUE(Keywords::IsOn("QYR_FOG_ON"));
  EXPECT_TRUE(Keywords::IsOn("WATER_REFRACTIVE"));
  EXPECT_FALSE(Keywords::IsOn("WATER_REFLECTIVE"));
  EXPECT_EQ(Quality::s_point_lights, Quality::kMaxPointLights);

  water->SetEnabled(false);
  RunFrames();
  EXPECT_EQ(RootObjects().size(), roots);
  EXPECT_FALSE(water->ReflectionTexture());
}

TEST_F(RenderSettingsTest, DistortionFollowsAResizeAndTheFlameThrowersIsShutOut) {
  m_settings->UpdateByQuality({});
  Spawn(R"({"components": {"DistortionMobileQyr": {"flamethrower_distortion": true}}})");
  RunFrames();
  EXPECT_FALSE(Camera::Main()->target);

  const Ref<Object> heat = Spawn(R"({"components": {"DistortionMobileQyr": {}}})");
  RunFrames();
  // The target already exists at the old size, so it has to be replaced, and the grab texture must
  // be that same new target.
  Screen::SetNativeSize(800, 600);
  RunFrames();
  EXPECT_EQ(Camera::Main()->target->Width(), 800);
  EXPECT_EQ(ShaderGlobals().GetTexture("_GrabTextureMobile").Get(), Camera::Main()->target.Get());
  heat->SetActive(false);
  EXPECT_FALSE(Camera::Main()->target);
}

}  // namespace
}  // namespace vantora
