#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/layers.h"
#include "game/rendering/frame_buffer_water.h"
#include "game/rendering/image_effects.h"
#include "game/rendering/planar_water.h"
#include "game/rendering/render_settings_my.h"
#include "support/drawing_test.h"

namespace vantora {
namespace {

struct AsksForReflection : CameraEffect {
  static void Describe(Type<AsksForReflection>&) {}
  void OnBeforeCull(Camera& camera) override { FindObject("Mirror")->Send("OnRenderReflection"); }
};
VANTORA_COMPONENT(AsksForReflection);

/// A camera that looks down on the ground at (0, -175, 0), with the sun low in the west.
class PictureTest : public DrawingTest {
 protected:
  static constexpr float kGround = -175;
  static constexpr Vec3 kLevel{90, 0, 0};

  PictureTest() {
    m_camera =
        Spawn(
            R"([{"tag": "MainCamera", "position": [0, -125, -50], "rotation": [45, 0, 0], "components": {"Camera": {}}},
      {"name": "Sun", "position": [-100, -75, 0], "rotation": [45, 90, 0], "components": {"Light": {"kind": "Directional", "intensity": 0.5}},
       "children": [{"name": "Shadows", "active": false,
         "components": {"Camera": {"orthographic": true, "orthographic_size": 60, "depth": -1, "background": "#ffffff"},
                        "CameraReplacementShader": {"replacement_shader": "shadow_caster"}},
         "children": [{"components": {"DynamicShadowsRenderer": {"use_clouds": false}}}]}]},
      {"components": {"RenderSettingsMy": {"dynamic_shadows_objects": ["Shadows"], "camera_cloud": "Shadows"}}}])")
            ->Get<Camera>();
    m_settings = RenderSettingsMy::s_instance;
  }

  Color32 Seen(Vec3 point) {
    const Vec3 place = m_camera->WorldToViewport(point);
    return PixelAt(place.x, place.y);
  }
  /// Water, with a red board standing 10 above it and a green one sunk 10 beneath.
  Object& AddPond() {
    AddSquare(MakeMaterial("lit", kRed), {10, kGround + 10, 10}, 10);
    AddSquare(kGreen, {-10, kGround - 10, 10}, 10);
    Object& pond = AddSquare(MakeMaterial("water", kBlack), kUp * kGround, 200, kLevel)->GetObject();
    pond.SetLayer(kLayerWater);
    pond.Get<Renderer>()->SharedMaterial()->SetFloat("_Mirror", 1);
    pond.Get<Renderer>()->SharedMaterial()->SetColor("_SkyColor", kBlack);
    return pond;
  }
  void ExpectReflection() {
    const Color32 mirrored = Seen({10, kGround - 10, 10});
    EXPECT_GT(mirrored.r, mirrored.g + 40);
    EXPECT_LT(Seen({-10, kGround + 10, 10}).g, 90) << "what is under the water is not mirrored";
  }

  Ref<Camera> m_camera;
  Ref<RenderSettingsMy> m_settings;
};

TEST_F(PictureTest, ShadowsFallAwayFromTheSunAndNotOnTheirCaster) {
  AddSquare(MakeMaterial("ground"), kUp * kGround, 200, kLevel);
  AddSquare(MakeMaterial("lit"), {-10, kGround + 20, 0}, 10, kLevel);
  m_settings->UpdateByQuality({});
  RunFrames();
  const Color32 sunlit = Seen({10, kGround, 0});
  m_settings->UpdateByQuality({.use_dynamic_shadows = true});
  RunFrames();
  EXPECT_LT(Seen({10, kGround, 0}).r, sunlit.r - 30);
  EXPECT_EQ(Seen({-10, kGround, 0}), sunlit);
  EXPECT_EQ(Seen({-10, kGround + 20, 0}), sunlit);
}

TEST_F(PictureTest, CloudsDimTheSunAndFogFillsTheDepths) {
  AddSquare(MakeMaterial("ground"), kUp * kGround, 200, kLevel);
  AddSquare(MakeMaterial("lit"), {-10, kGround + 20, 0}, 10, kLevel);
  m_settings->clouds_texture = Resources::Make<Texture>("overcast", Image(1, 1, kBlack));
  m_settings->fog_texture = Resources::Make<Texture>("even", Image(1, 1));
  m_settings->fog_color = kBlue;
  m_settings->fog_min = kGround + 15;
  m_settings->fog_max = kGround;
  m_settings->UpdateByQuality({.use_clouds = false});
  RunFrames();
  const Color32 clear = Seen({-10, kGround + 20, 0});
  m_settings->UpdateByQuality({.use_fog = true});
  RunFrames();
  EXPECT_EQ(Seen({10, kGround, 0}), kBlue);
  EXPECT_NEAR(Seen({-10, kGround + 20, 0}).r, clear.r - 47, 5);
}

TEST_F(PictureTest, WaterShowsTheLevelsReflection) {
  AddPond();
  Spawn(R"({"name": "Mirror", "position": [0, -175, 0], "components": {"WaterWyx": {}}})");
  m_camera->GetObject().Add<AsksForReflection>();
  m_settings->UpdateByQuality({.use_specular = false});
  Screen::SetNativeSize(1280, 720);
  RunFrames();
  ExpectReflection();
  const Texture& reflection = *ShaderGlobals().GetTexture("_GroundReflectionTex");
  EXPECT_EQ(Vec2(reflection.Width(), reflection.Height()), Vec2(640, 360));
  EXPECT_FALSE(Keywords::IsOn("QYR_REFLECTION_REPLACEMENT_ON"));
}

TEST_F(PictureTest, WaterReflectsAndRefractsByItself) {
  const Ref<WaterQyr> water = AddPond().Add<WaterQyr>();
  water->m_ReflectLayers = kAllLayers;
  RunFrames();
  ExpectReflection();
  water->m_ReflectLayers = {};
  water->m_RefractLayers = kAllLayers;
  water->Get<Renderer>()->SharedMaterial()->SetFloat("_Mirror", 0);
  RunFrames();
  EXPECT_GT(Seen({-10, kGround - 10, 10}).g, Seen({10, kGround - 10, 10}).g + 10);
}

TEST_F(PictureTest, AReflectionShowsThroughAHoleInTheFrameBuffer) {
  Object& pond = AddPond();
  pond.Get<Renderer>()->SetSharedMaterial(MakeMaterial("fade", kClear));
  pond.Add<iPhoneWater>();
  m_camera->Get<RenderWater>()->depthShader = Resources::Load<Shader>("depth_only");
  RunFrames();
  ExpectReflection();
  EXPECT_EQ(Seen({-10, kGround - 10, 10}), kBlack);
}

TEST_F(PictureTest, BloomSpreadsLightAndStepsAsideCleanly) {
  m_camera->GetObject().SetPosition({0, 0, -10});
  m_camera->GetObject().SetRotation(kNoRotation);
  AddSquare(kWhite, kZero, 3);
  const Ref<MobileBloomQyr> bloom = m_camera->GetObject().Add<MobileBloomQyr>();
  RunFrames();
  EXPECT_GT(PixelAt(0.68f, 0.5f).r, 20);

  m_settings->UpdateByQuality({.use_bloom = false});
  RunFrames();
  EXPECT_FALSE(bloom->IsEnabled());
  EXPECT_EQ(PixelAt(0.68f, 0.5f), kBlack);
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kWhite);
}

TEST_F(PictureTest, HeatHazeStirsThePictureOnlyWhereItIs) {
  AddSquare(kRed, {-50, kGround, 0}, 100, kLevel);
  const Ref<MeshRenderer> haze = AddSquare(MakeMaterial("heat_haze"), kUp * (kGround + 1), 30, kLevel);
  haze->GetObject().SetLayer(1);
  haze->SharedMaterial()->SetFloat("_Strength", 0.5f);
  RunFrames();
  const Image still = Graphics::Screenshot();
  Spawn(R"({"components": {"DistortionMobileQyr": {}}})");
  RunFrames();
  EXPECT_FALSE(Graphics::Screenshot().pixels == still.pixels);
  haze->SetEnabled(false);
  RunFrames();
  EXPECT_TRUE(Graphics::Screenshot().pixels == still.pixels);
}

}  // namespace
}  // namespace vantora
