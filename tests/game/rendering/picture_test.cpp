/*
 * Draws small scenes and judges the rendering code by pixels of the finished picture. PictureTest
 * sets up one camera, a low sun with a shadow camera beneath it, and the render settings that the
 * tests reconfigure through UpdateByQuality. Seen turns a world point into the pixel that shows
 * it, so tests have to run frames after a change before they look. LookTest adds a ground and a
 * floating board, and its ExpectShows compares two points before and after an effect is switched
 * on: one has to change, the other has to stay exactly the same.
 */
#include <algorithm>
#include <functional>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "game/core/layers.h"
#include "game/rendering/distortion.h"
#include "game/rendering/dual_lightmaps.h"
#include "game/rendering/frame_buffer_water.h"
#include "game/rendering/image_effects.h"
#include "game/rendering/planar_water.h"
#include "game/rendering/projected_shadows.h"
#include "game/rendering/render_settings_my.h"
#include "game/rendering/uv_shift.h"
#include "game/rendering/wind_zones_manager.h"
#include "support/drawing_test.h"

namespace vantora {
namespace {

// WaterWyx in the test below renders its reflection when it gets this message, so the camera sends
// it before culling, in time for the same frame. The scene must hold an object named Mirror.
struct AsksForReflection : CameraEffect {
  static void Describe(Type<AsksForReflection>&) {}
  void OnBeforeCull(Camera& camera) override { FindObject("Mirror")->Send("OnRenderReflection"); }
};
VANTORA_COMPONENT(AsksForReflection);

/// Lets a test see the textures that the bloom worked in.
struct WatchedBloom : MobileBloomQyr {
  // Naming the base hands on its described settings, so the derived component can be added like
  // the bloom itself.
  static void Describe(Type<WatchedBloom>& type) { type.Base<MobileBloomQyr>(); }
  // Gives null while the bloom has no apply material yet, so callers have to check before they
  // read its size.
  Ref<Texture> Blurred() const { return apply ? apply->GetTexture("_Bloom") : nullptr; }
};
VANTORA_COMPONENT(WatchedBloom);

/// A camera that looks down on the ground at (0, -175, 0), with the sun low in the west.
class PictureTest : public DrawingTest {
 protected:
  // The camera stands 50 above the ground and 50 behind the origin, and its pitch of 45 degrees
  // aims it at (0, -175, 0).
  static constexpr float kGround = -175;
  static constexpr Vec3 kLevel{90, 0, 0};

  // The sun shines down at 45 degrees towards +x, so a shadow lands as far east of its caster as
  // the caster is high. The shadow camera has depth -1 and so draws before the main one, on white,
  // which stands for no shadow. It starts inactive and is left to the render settings, which list
  // it in dynamic_shadows_objects.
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
    // The instance exists only once the scene above has been spawned.
    m_settings = RenderSettingsMy::s_instance;
  }

  // Reads the last frame drawn. The point need not lie on a surface: the result is whatever the
  // picture shows in that direction, which is how mirrored and hidden places are tested.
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
    // With _Mirror at 1 the water is tested for reflection; the refraction test sets it to 0. The
    // black sky keeps other colours out of the comparison.
    pond.Get<Renderer>()->SharedMaterial()->SetFloat("_Mirror", 1);
    pond.Get<Renderer>()->SharedMaterial()->SetColor("_SkyColor", kBlack);
    return pond;
  }
  void ExpectReflection() {
    // The red board's centre is 10 above the water at (10, 10), so its mirror image appears 10
    // below at the same x and z. The green board would appear 10 above if things under the water
    // were mirrored too.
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
  // The board is 20 high, so its shadow lands 20 further east, from x = -10 to x = 10. This point
  // is measured first without shadows. The ground straight under the board must stay as bright as
  // it.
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
  // Fog starts 15 above the ground and is full at the ground, so the ground turns wholly blue
  // while the board, 20 up, stays out of it and shows only the dimming by the clouds.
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
  // The reflection is drawn at half the screen's size in each direction: 1280 x 720 gives 640 x
  // 360.
  const Texture& reflection = *ShaderGlobals().GetTexture("_GroundReflectionTex");
  EXPECT_EQ(Vec2(reflection.Width(), reflection.Height()), Vec2(640, 360));
  EXPECT_FALSE(Keywords::IsOn("QYR_REFLECTION_REPLACEMENT_ON"));
}

TEST_F(PictureTest, WaterReflectsAndRefractsByItself) {
  const Ref<WaterQyr> water = AddPond().Add<WaterQyr>();
  water->m_ReflectLayers = kAllLayers;
  RunFrames();
  ExpectReflection();
  // Now only refraction is left. The sunken green board must show through the water, compared with
  // a place at the same depth where there is none.
  water->m_ReflectLayers = {};
  water->m_RefractLayers = kAllLayers;
  water->Get<Renderer>()->SharedMaterial()->SetFloat("_Mirror", 0);
  RunFrames();
  EXPECT_GT(Seen({-10, kGround - 10, 10}).g, Seen({10, kGround - 10, 10}).g + 10);
}

TEST_F(PictureTest, AReflectionShowsThroughAHoleInTheFrameBuffer) {
  Object& pond = AddPond();
  // The water itself is drawn fully clear here, so the reflection can only come from what
  // iPhoneWater arranges.
  pond.Get<Renderer>()->SetSharedMaterial(MakeMaterial("fade", kClear));
  pond.Add<iPhoneWater>();
  // Adding iPhoneWater is what puts RenderWater on the camera, so this line must follow it, and it
  // must precede the first frame.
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
  // This point lies just outside the white square, so light here is the bloom's. With bloom off
  // the same point must be exactly black and the square still white, with no trace of the effect's
  // passes.
  EXPECT_GT(PixelAt(0.68f, 0.5f).r, 20);

  m_settings->UpdateByQuality({.use_bloom = false});
  RunFrames();
  EXPECT_FALSE(bloom->IsEnabled());
  EXPECT_EQ(PixelAt(0.68f, 0.5f), kBlack);
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kWhite);
}

TEST_F(PictureTest, BloomWorksAtAQuarterOfTheScreen) {
  const Ref<WatchedBloom> bloom = m_camera->GetObject().Add<WatchedBloom>();
  Screen::SetNativeSize(1280, 720);
  RunFrames();
  const Ref<Texture> blurred = bloom->Blurred();
  ASSERT_TRUE(blurred);
  // A quarter in each direction: 1280 / 4 = 320 and 720 / 4 = 180.
  EXPECT_EQ(Vec2(blurred->Width(), blurred->Height()), Vec2(320, 180));
}

TEST_F(PictureTest, WhatASceneLacksIsDoneWithout) {
  const Ref<MobileBloomQyr> bloom = m_camera->GetObject().Add<MobileBloomQyr>();
  RunFrames();
  EXPECT_TRUE(bloom->IsEnabled()) << "no profile yet: bloom is allowed";

  m_settings->camera_cloud = nullptr;
  // Without a shift the clouds stay put, so the matrix can be compared exactly.
  m_settings->u_shift = m_settings->v_shift = 0;
  m_settings->UpdateByQuality({.use_clouds = true});
  RunFrames();
  EXPECT_EQ(ShaderGlobals().GetMatrix("_CloudProjectionMatrix"), PoseMatrix(kZero, kNoRotation, Vec3(0.001f)))
      << "no cloud camera: the clouds lie on the world's own axes";

  const Ref<WindZonesManager> wind = Spawn(R"({"components": {"WindZonesManager": {}}})")->Get<WindZonesManager>();
  // This object has a collider but no renderer, so the zone finds nothing to bend and AddWindZone
  // returns null.
  Spawn(R"({"layer": 17, "components": {"SphereCollider": {}}})");
  EXPECT_FALSE(wind->AddWindZone(1, kZero, 10, 0)) << "a tree that is not drawn is not bent";
  const Ref<MeshRenderer> tree = AddSquare(MakeMaterial("tree"), {3, 0, 0});
  tree->GetObject().SetLayer(kLayerTree);
  tree->GetObject().Add<SphereCollider>();
  wind->AddWindZone(2, kZero, 10, 0)->m_windzone_intensity = 10;
  RunFrames();
  // The tree stands at x = 3 and the blast at the origin, so a push away from it has a positive x.
  EXPECT_GT(tree->Block().GetVector("_QyrWindZoneDir").x, 0);
}

TEST_F(PictureTest, HeatHazeStirsThePictureOnlyWhereItIs) {
  // The red square reaches from x = -100 to 0, so its edge runs under the haze. Over one even
  // colour a distortion would not be visible.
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
  // The same pixels as before the effect was added: without haze the distortion must pass the
  // picture through unchanged.
  EXPECT_TRUE(Graphics::Screenshot().pixels == still.pixels);
}

/// Grey ground, and a board that floats over it and casts a shadow.
class LookTest : public PictureTest {
 protected:
  static constexpr Vec3 kBoard{-10, kGround + 20, 0};
  // The board is 20 up, so its shadow falls 20 further east. kWest and kEast are open ground on
  // either side, out of that shadow.
  static constexpr Vec3 kShadow{10, kGround, 0};
  static constexpr Vec3 kWest{-20, kGround, -15};
  static constexpr Vec3 kEast{20, kGround, -15};
  // The ground ends at z = 100, so the view towards this point runs past its edge and shows the
  // background.
  static constexpr Vec3 kSky{0, kGround, 125};

  LookTest() {
    Screen::SetNativeSize(256, 256);
    m_ground = AddSquare(MakeMaterial("lit_dual", Color::Grey(0.7f)), kUp * kGround, 200, kLevel);
    m_board = AddSquare(MakeMaterial("lit", kRed), kBoard, 10, kLevel);
    m_settings->UpdateByQuality({.use_thunder_lightning = true, .use_dynamic_shadows = true});
  }

  /// Black on its left and white on its right.
  static Ref<Texture> Halves(TextureWrap wrap = TextureWrap::Clamp) {
    Image image(16, 16);
    image.Paste(Image(8, 16, kBlack), 0, 0);
    const Ref<Texture> texture = Resources::Make<Texture>("halves", image);
    texture->wrap = wrap;
    return texture;
  }
  // The camera is disabled because only its projection is wanted. It looks straight down on x from
  // -50 to 50, so Halves puts black on the west and white on the east.
  Ref<Camera> AddOverheadCamera() {
    return Spawn(R"({"rotation": [90, 0, 0],
        "components": {"Camera": {"enabled": false, "orthographic": true, "orthographic_size": 50}}})")
        ->Get<Camera>();
  }
  // The frames before the first reading let the scene settle. The changed point needs a difference
  // of more than 20 summed over red, green and blue, while the untouched one must match exactly,
  // so choose it well clear of the effect.
  void ExpectShows(Vec3 changed, Vec3 untouched, const std::function<void()>& switch_on) {
    RunFrames(2);
    const Color32 before = Seen(changed);
    const Color32 elsewhere = Seen(untouched);
    switch_on();
    RunFrames(3);
    const Color32 after = Seen(changed);
    EXPECT_GT(std::abs(after.r - before.r) + std::abs(after.g - before.g) + std::abs(after.b - before.b), 20);
    EXPECT_EQ(Seen(untouched), elsewhere);
  }

  Ref<MeshRenderer> m_ground;
  Ref<MeshRenderer> m_board;
};

TEST_F(LookTest, ATextureScrollsOnItsMaterial) {
  // Repeat lets the scrolled halves come round again. The two points lie a quarter of the board's
  // width from its middle, at the centres of the halves.
  m_board->SharedMaterial()->SetTexture("_MainTex", Halves(TextureWrap::Repeat));
  const Vec3 one_side = kBoard + kRight * 2.5f;
  const Vec3 other_side = kBoard - kRight * 2.5f;
  RunFrames(2);
  const Color32 one_before = Seen(one_side);
  const Color32 other_before = Seen(other_side);
  ASSERT_NE(one_before, other_before);
  m_board->GetObject().Add<uv_shift>()->v_shift = 0;
  RunSeconds(1);
  EXPECT_EQ(Seen(one_side), other_before) << "half a texture a second, for a second, swaps the halves";
  EXPECT_EQ(Seen(other_side), one_before);
}

TEST_F(LookTest, ABlastBendsATreeAwayFromItself) {
  // The tree is 16 wide around x = 15, from 7 to 23. Leeward, at 25, is just beyond it and must
  // gain colour; windward, at 8, is just inside and must lose it. As a tree to be found it needs
  // the layer and the collider.
  const Ref<MeshRenderer> tree = AddSquare(MakeMaterial("tree", kGreen), {15, kGround + 10, 0}, 16);
  tree->GetObject().SetLayer(kLayerTree);
  tree->GetObject().Add<SphereCollider>()->radius = 8;
  const Ref<WindZonesManager> wind = Spawn(R"({"components": {"WindZonesManager": {}}})")->Get<WindZonesManager>();
  const Vec3 leeward{25, kGround + 16, 0};
  const Vec3 windward{8, kGround + 16, 0};
  ExpectShows(leeward, kSky, [&] { wind->AddWindZone(1, {-15, kGround, 0}, 60, 0)->m_windzone_intensity = 100; });
  EXPECT_NE(Seen(windward), Seen({15, kGround + 16, 0})) << "its crown has left the side of the blast";
}

TEST_F(LookTest, AWireHangsUntilItsOwnerFalls) {
  const Ref<Object> wire = Spawn(R"({"components": {"LineRenderer": {"start_width": 1, "end_width": 1},
      "RopeLineStatic": {"ropeWidth": 0.5}},
      "children": [{"position": [5, -170, 0]}, {"position": [12, -170, 0]}, {"position": [19, -170, 0]},
                   {"position": [26, -170, 0]}]})");
  // Halfway between the last two links, which stand at x = 19 and 26; the point at 8.5 further
  // down is halfway between the first two.
  const Vec3 hanging{22.5f, kGround + 5, 0};
  wire->Get<LineRenderer>()->SetSharedMaterial(MakeMaterial("unlit", kBlue));
  RunFrames(2);
  EXPECT_EQ(Seen(hanging), kBlue);
  wire->Send("OnDestroyMy");
  RunSeconds(1.5f);
  EXPECT_NE(Seen(hanging), kBlue) << "its far end has fallen";
  EXPECT_EQ(Seen({8.5f, kGround + 5, 0}), kBlue) << "and its near end is still tied";
}

TEST_F(LookTest, HatchingFillsTheDark) {
  m_ground->SharedMaterial()->SetColor("_Color", Color::Grey(0.62f));
  // Doodle mode is on before the first reading, so the textures are the only change. The hatching
  // must darken or lighten the shadow but leave lit ground alone.
  m_settings->doodle = true;
  m_settings->UpdateShaderKeywords();
  ExpectShows(kShadow, kWest, [&] {
    m_settings->hatch_0_texture = m_settings->hatch_1_texture = Halves(TextureWrap::Repeat);
    m_settings->hatch_fader_texture = Halves();
    m_settings->UpdateShaderKeywords();
  });
}

TEST_F(LookTest, TheDoodleInksOutlines) {
  m_camera->GetObject().Add<MobileDoodleQyr>();
  RunFrames(2);
  // Ink is recognised by its dark blue: little red, yet clearly some blue, which plain black
  // lacks.
  const auto is_ink = [](Color32 pixel) { return pixel.r < 40 && pixel.b > 60; };
  EXPECT_GT(std::ranges::count_if(Graphics::Screenshot().pixels, is_ink), 100);
  EXPECT_FALSE(is_ink(Seen(kBoard)));
  EXPECT_GT(Seen(kSky).r, 80) << "the paper shows";
}

TEST_F(LookTest, TheBrdfPictureTintsOnlyMaterialsThatAskForIt) {
  // Only the ground's material has the keyword. The texture is set for the whole scene, so the
  // unchanged board shows that the material decides.
  m_ground->SharedMaterial()->EnableKeyword("BRDF");
  ExpectShows(kWest, kBoard,
              [&] { m_settings->brdf_global_texture = Resources::Make<Texture>("green", Image(1, 1, kGreen)); });
}

TEST_F(LookTest, TheSunShinesThroughItsCookie) {
  ExpectShows(kWest, {0, kGround, 20}, [&] { FindObject("Sun")->Get<Light>()->cookie = Halves(TextureWrap::Repeat); });
}

TEST_F(LookTest, ALampShinesThroughItsCookie) {
  // A scale of 0.005 spreads one picture over 1 / 0.005 = 200 units. The radius of 400 reaches
  // well past both points, so a difference between them comes from the cookie and not from the
  // lamp's edge.
  m_settings->dual_lm_cookie_scale = {0.005f, 0.005f};
  const Ref<DualLightmapVertexLight> lamp = Spawn(R"({"position": [0, -165, 0]})")->Add<DualLightmapVertexLight>();
  lamp->color = kGreen;
  lamp->radius = 400;
  lamp->renderers_list = {m_ground};
  ExpectShows(kWest, kEast, [&] { m_settings->dual_lm_cookie_texture = Halves(); });
}

TEST_F(LookTest, APictureIsProjectedAsShadow) {
  // The real shadow camera is switched off first, which leaves the projected picture as the only
  // shadow. Its black half darkens the west and its white half changes nothing in the east.
  FindObject("Shadows")->SetActive(false);
  ExpectShows(kWest, kEast, [&] {
    const Ref<uv_proj_shadow> shadow = Spawn("{}")->Add<uv_proj_shadow>();
    shadow->use_clouds = false;
    shadow->camera_cloud = AddOverheadCamera();
    shadow->clouds_texture = Halves();
  });
}

TEST_F(LookTest, APictureIsProjectedAsLight) {
  // The points are the other way round from the shadow test: as light, the white half adds to the
  // east and the black half adds nothing.
  ExpectShows(kEast, kWest, [&] {
    const Ref<uv_proj_lights> lights = Spawn("{}")->Add<uv_proj_lights>();
    lights->camera_cloud = AddOverheadCamera();
    lights->clouds_texture = Halves();
  });
}

TEST_F(LookTest, BlurWidensAShadowsEdgeAndKeepsItOffItsCaster) {
  m_ground->SetSharedMaterial(MakeMaterial("ground", Color::Grey(0.7f)));
  // A small map makes each of its texels cover more of the screen, so the blur spreads over enough
  // pixels to count.
  FindObject("Shadows")->Broadcast("SetShadowMapSize", 64);
  const auto half_shaded_pixels = [&] {
    RunFrames(2);
    const int dark = Seen(kShadow).r;
    const int light = Seen(kEast).r;
    // Counts pixels whose red lies between full shadow and full light, with a margin of 3 at both
    // ends. Those of the board cancel out, as they are the same in both counts.
    return std::ranges::count_if(Graphics::Screenshot().pixels,
                                 [&](Color32 p) { return p.r > dark + 3 && p.r < light - 3; });
  };
  const auto sharp = half_shaded_pixels();
  const Color32 board = Seen(kBoard);
  FindObject("Shadows")->Add<QyrBlurShadows>();
  // Blur must raise the count by more than half, for example from 100 to over 150.
  EXPECT_GT(half_shaded_pixels(), sharp * 3 / 2);
  EXPECT_EQ(Seen(kBoard), board);
}

TEST_F(LookTest, AStormFlashesOnTheLand) {
  ExpectShows(kShadow, kSky, [&] {
    Spawn(R"({"components": {"LightningWeatherEffect": {"lightning_delay_min": 0, "lightning_delay_max": 0}}})");
    // Waits for a flash to be under way, so that the few frames ExpectShows runs next still fall
    // into it; 60 frames bound the wait.
    for (int i = 0; i < 60 && ShaderGlobals().GetFloat("_SpecularOverbrightGlobal") < 1.5f; ++i) RunFrames();
  });
}

TEST_F(LookTest, AMirrorCameraShowsTheViewMirrored) {
  // The ground is hidden because it would cover the place of the mirror image, but its object
  // still gives the mirror plane.
  m_ground->SetEnabled(false);
  AddSquare(MakeMaterial("lit", kGreen), {15, kGround + 10, 10}, 10);
  ExpectShows({15, kGround - 10, 10}, kWest, [&] {
    // Depth 1 makes this camera draw after the main one, on top of its picture. The green board 10
    // above the plane appears 10 below it.
    const Ref<Object> eye = Spawn(R"({"position": [0, -175, 0], "components": {"Camera": {"depth": 1}}})");
    const Ref<MirrorReflectionCamera> mirror = eye->Add<MirrorReflectionCamera>();
    mirror->m_main_camera = m_camera->GetObject();
    mirror->m_mirror_object = m_ground->GetObject();
  });
  EXPECT_EQ(Seen({-10, kGround - 20, 0}), kBlack) << "the board has no underside";
}

TEST_F(LookTest, TheOldDistortionShowsOnlyItsOwnLayersThroughTheHaze) {
  // Layer 9 is not in the effect's mask of layer 0, so the haze over the board shows the ground
  // behind it. Grey ground has plenty of green, a red board hardly any, hence the check that
  // follows.
  m_board->GetObject().SetLayer(9);
  AddSquare(MakeMaterial("heat_haze"), kBoard + kUp, 25, kLevel)->GetObject().SetLayer(1);
  ExpectShows(kBoard, kEast, [&] { Spawn(R"({"components": {"DistortionMobileQyrOld": {"CullingMask": [0]}}})"); });
  EXPECT_GT(Seen(kBoard).g, 80);
}

TEST_F(LookTest, ASecondCameraDrawsOverThePictureButBehindWhatIsNearer) {
  const Ref<RenderTexture> scene = Resources::Make<RenderTexture>("scene", 256, 256, 24);
  // The main camera no longer draws the green square in layer 1, so it can come only from the
  // second camera. It lies 1 above the ground and so below the board, which must hide it through
  // the depth already drawn.
  m_camera->culling_mask = LayerMask::Of(0);
  AddSquare(kGreen, {0, kGround + 1, 20}, 60, kLevel)->GetObject().SetLayer(1);
  ExpectShows(kShadow, kBoard, [&] {
    // As a child of the main camera the second one shares its view. It clears nothing and draws
    // later, so it needs the colour and depth that the main camera left in scene.
    const Ref<Camera> second = Object::Create("Second", &m_camera->GetObject())->Add<Camera>();
    second->depth = 1;
    second->clear = ClearMode::Nothing;
    second->culling_mask = kDistortionMask;
    second->GetObject().Add<CameraOnPreRender>()->SetMainCamRenderTexture(scene);
    m_camera->target = scene;
  });
}

}  // namespace
}  // namespace vantora
