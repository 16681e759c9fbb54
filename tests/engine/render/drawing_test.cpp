#include "support/drawing_test.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "engine/particles/particles.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/gpu_program.h"
#include "engine/render/held_scene.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/projector.h"
#include "engine/render/quality.h"
#include "engine/render/screen.h"
#include "engine/render/static_merge.h"
#include "engine/world/scene.h"
#include "support/triangle_model.h"

namespace vantora {
namespace {

/// Sees x and y from -2 to 2.
Camera& AddCamera() {
  Camera& camera = *Object::Create("Camera")->Add<Camera>();
  camera.GetObject().SetPosition({0, 0, -10});
  camera.orthographic = true;
  camera.orthographic_size = 2;
  return camera;
}

struct DrawsAnother : Component {
  void OnAboutToDraw(Camera& camera) override { other->Draw(); }

  Ref<Camera> other;
};
VANTORA_COMPONENT(DrawsAnother);

struct Tint : ImageEffect {
  static void Describe(Type<Tint>&) {}
  void OnImage(RenderTexture& source, RenderTexture* destination) override {
    Graphics::Blit(source, destination, *material);
  }

  Ref<Material> material;
};
VANTORA_COMPONENT(Tint);

TEST_F(DrawingTest, EveryShaderCompiles) {
  const std::filesystem::path folder = Resources::Root() + "/shaders";
  int count = 0;
  for (const std::filesystem::path file : std::filesystem::recursive_directory_iterator(folder)) {
    if (file.extension() != ".shader") continue;
    EXPECT_EQ(Resources::Load<Shader>(file.lexically_relative(folder).replace_extension().string())->Verify(), "")
        << file;
    ++count;
  }
  EXPECT_GT(count, 0);
}

TEST_F(DrawingTest, RightIsRightAndOnlyFrontsShow) {
  AddCamera().orthographic = false;
  Spawn(R"({"components": {"Atmosphere": {"sky_light": "#ffffff", "ground_light": "#ffffff"}}})");
  AddSquare(MakeMaterial("lit", kRed), {3, 3, 0}, 2);
  AddSquare(MakeMaterial("lit", kGreen), {-3, 3, 0}, 2, {0, 180, 0});
  AddSquare(MakeMaterial("lit", kBlue), {3, -3, 0})->GetObject().SetLocalScale({-2, 2, 2});
  RunFrames();
  EXPECT_EQ(PixelAt(0.75f, 0.75f), kRed);
  EXPECT_EQ(PixelAt(0.25f, 0.75f), kBlack);
  EXPECT_EQ(PixelAt(0.75f, 0.25f), kBlue) << "a mirrored object is not inside out";
}

TEST_F(DrawingTest, CamerasStackByDepth) {
  for (const auto& [layer, color, side] : {std::tuple(3, kBlue, 1.f), {1, kRed, 3.f}, {2, kGreen, 2.f}}) {
    Camera& camera = AddCamera();
    camera.depth = static_cast<float>(layer);
    camera.culling_mask = LayerMask::Of(layer);
    camera.clear = layer == 1 ? ClearMode::Color : ClearMode::Depth;
    AddSquare(color, kForward * camera.depth, side)->GetObject().SetLayer(layer);
  }
  RunFrames();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kBlue);
  EXPECT_EQ(PixelAt(0.7f, 0.5f), kGreen);
  EXPECT_EQ(PixelAt(0.8f, 0.5f), kRed);
}

TEST_F(DrawingTest, ACameraDrawnInsideACallbackShowsInTheSameFrame) {
  AddCamera();
  Camera& inner = AddCamera();
  inner.SetEnabled(false);
  inner.GetObject().Move({100, 0, 0});
  inner.background = kBlue;
  inner.target = Resources::Make<RenderTexture>("inner", 32, 32, 16);
  AddSquare(kRed, {101, 1, 0}, 2);
  const Ref<MeshRenderer> screen = AddSquare(kWhite, kZero, 2);
  screen->SharedMaterial()->SetMainTexture(inner.target);
  screen->GetObject().Add<DrawsAnother>()->other = inner;
  AddSquare(kGreen, {-1.5f, -1.5f, 0});
  RunFrames();
  EXPECT_EQ(PixelAt(0.62f, 0.62f), kRed);
  EXPECT_EQ(PixelAt(0.62f, 0.38f), kBlue);
  EXPECT_EQ(PixelAt(0.1f, 0.1f), kGreen);
}

TEST_F(DrawingTest, SeeThroughThingsGoFromFarToNearUnlessOrdered) {
  AddCamera();
  const auto add = [](Color color, float z) {
    const Ref<MeshRenderer> square = AddSquare(MakeMaterial("particle", color), kForward * z);
    square->SharedMaterial()->EnableKeyword("SOLID");
    return square;
  };
  add(kRed, 1);
  const Ref<MeshRenderer> far = add(kGreen, 2);
  RunFrames();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kRed);
  far->draw_order = 1;
  RunFrames();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kGreen);
}

TEST_F(DrawingTest, CopiesShareACallButABlockStaysWithItsRenderer) {
  AddCamera();
  const Ref<Material> red = MakeMaterial("unlit", kRed);
  for (const float x : {-1.5f, -0.5f, 0.5f, 50.f}) AddSquare(red, kRight * x);
  AddSquare(red, kRight * 1.5f)->Block().SetColor("_Color", kGreen);
  RunFrames();
  EXPECT_EQ(Graphics::LastFrame().draw_calls, 2);
  EXPECT_EQ(Graphics::LastFrame().triangles, 8);
  for (const float x : {0.1f, 0.4f, 0.6f}) EXPECT_EQ(PixelAt(x, 0.5f), kRed);
  EXPECT_EQ(PixelAt(0.9f, 0.5f), kGreen);
}

TEST_F(DrawingTest, MergingKeepsThePicture) {
  AddCamera();
  const Ref<Object> scenery = Spawn(R"({"position": [1, 1, 0], "scale": 2})");
  const Ref<Material> red = MakeMaterial("lit", kRed);
  for (const float x : {0.5f, 1.5f}) AddSquare(red, {x, x, 0})->GetObject().SetParent(scenery);
  RunFrames();
  const Image before = Graphics::Screenshot();
  scenery->Add<StaticMerge>();
  RunFrames();
  EXPECT_FALSE(scenery->Child(0)->Get<Renderer>()->IsEnabled());
  EXPECT_TRUE(Graphics::Screenshot().pixels == before.pixels);

  // The merged meshes are left to the card, and go on being drawn from there.
  const Ref<Mesh> merged = scenery->Find("Merged")->Get<MeshRenderer>()->GetMesh();
  RunFrames(2);
  EXPECT_TRUE(merged->vertices.empty() && merged->indices.empty());
  EXPECT_EQ(Graphics::LastFrame().triangles, 4);
  EXPECT_TRUE(Graphics::Screenshot().pixels == before.pixels);
}

TEST_F(DrawingTest, ImageEffectsChainAndKeepToTheViewport) {
  WriteContent("shaders/rotate.shader", R"(
    #include "include/image.glsl"
    #ifdef FRAGMENT
    void main() { o_color = Pixel().brga; }
    #endif)");
  Camera& camera = AddCamera();
  camera.viewport = {0.5f, 0, 0.5f, 1};
  camera.background = kRed;
  for (int i = 0; i < 2; ++i) camera.GetObject().Add<Tint>()->material = MakeMaterial("rotate");
  for (const int samples : {1, 4}) {
    Graphics::SetScreenSamples(samples);
    RunFrames();
    EXPECT_EQ(PixelAt(0.75f, 0.5f), kBlue);
    EXPECT_EQ(PixelAt(0.25f, 0.5f), kBlack);
  }
}

TEST_F(DrawingTest, APastedPatchReachesTheCard) {
  AddCamera();
  const Ref<Texture> texture = Resources::Make<Texture>("cache", Image(8, 8, kBlue));
  AddSquare(MakeMaterial("unlit"), kZero, 4)->SharedMaterial()->SetMainTexture(texture);
  RunFrames();
  texture->Paste(Image(4, 3, kRed), 4, 5);
  texture->Paste(Image(4, 3, kGreen), 0, 1);
  RunFrames();
  EXPECT_EQ(PixelAt(0.8f, 0.85f), kRed);
  EXPECT_EQ(PixelAt(0.2f, 0.3f), kGreen);
  EXPECT_EQ(PixelAt(0.2f, 0.85f), kBlue);
}

TEST_F(DrawingTest, ALoadedPictureLeavesItsPixelsToTheCardAndReadsThemAgainWhenAsked) {
  AddCamera();
  WriteContent("pictures/blue.png", Image(8, 8, kBlue).EncodePng());
  const Ref<Texture> texture = Resources::Load<Texture>("blue");
  AddSquare(MakeMaterial("unlit"), kZero, 4)->SharedMaterial()->SetMainTexture(texture);
  RunFrames();
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kBlue);
  EXPECT_FALSE(texture->HoldsPixels());
  EXPECT_EQ(texture->Pixels().At(7, 7).ToColor(), kBlue);

  // Once changed, it is no longer what its file holds, and keeps its pixels.
  texture->Paste(Image(8, 4, kRed), 0, 0);
  RunFrames();
  EXPECT_EQ(PixelAt(0.5f, 0.25f), kRed);
  EXPECT_EQ(PixelAt(0.5f, 0.75f), kBlue);
  EXPECT_TRUE(texture->HoldsPixels());
}

TEST_F(DrawingTest, AMeshFromAFileLeavesItsCopyToTheCardUnlessTheCpuReadsIt) {
  AddCamera();
  WriteContent("models/triangle.glb", OneTriangle(2));
  const Ref<Mesh> drawn = Resources::Load<Mesh>("triangle");
  const Ref<Mesh> ground = Resources::Load<Mesh>("triangle#wing");
  const std::vector<Vertex> read = drawn->vertices;
  for (const Ref<Mesh>& mesh : {drawn, ground}) AddSquare(kRed, kZero)->SetMesh(mesh);
  Spawn(R"({"position": [0, 0, 5], "components": {"MeshCollider": {"mesh": "triangle#wing"}}})");
  RunFrames();
  EXPECT_EQ(Graphics::LastFrame().triangles, 2);
  EXPECT_TRUE(drawn->vertices.empty() && drawn->indices.empty());
  EXPECT_EQ(drawn->IndexCount(), 3);

  // The collider reads its mesh for as long as it lasts; anything else that reads one reads its file again.
  EXPECT_EQ(ground->indices.size(), 3);
  RayHit hit;
  EXPECT_TRUE(Physics::CastRay({{-2.8f, 0.1f, 0}, kForward}, 10, kAllLayers, hit));
  drawn->MakeReadable();
  ASSERT_EQ(drawn->vertices.size(), read.size());
  EXPECT_EQ(drawn->vertices[2].position, read[2].position);
  RunFrames();
  EXPECT_EQ(Graphics::LastFrame().triangles, 2);
}

/// Notes, as the scene that it is in is being read, whether a mesh is on the card and how many programs of a shader are
/// linked.
struct Looker : Component {
  void OnCreate() override { seen = {mesh->IsOnCard(), GpuProgram::CountOf(*shader)}; }

  static inline Ref<Mesh> mesh;
  static inline Ref<Shader> shader;
  static inline std::pair<bool, int> seen;
};
VANTORA_COMPONENT(Looker);

/// A square that shows one picture at a time across a change to the scene "Next", and pictures whose files change.
class SceneChangeTest : public DrawingTest {
 protected:
  SceneChangeTest() {
    WriteContent("scenes/Next.json", R"({"objects": []})");
    AddCamera().GetObject().KeepAcrossScenes();
    square = AddSquare(MakeMaterial("unlit"), kZero, 4);
    square->GetObject().KeepAcrossScenes();
  }

  void Show(const Ref<Texture>& texture) { square->SharedMaterial()->SetMainTexture(texture); }
  /// Writes the picture's file anew, all of one colour.
  void Paint(const std::string& name, int side, Color color) {
    WriteContent("pictures/" + name + ".png", Image(side, side, color).EncodePng());
  }

  Renderer* square = nullptr;
};

TEST_F(SceneChangeTest, ANewSceneLetsTheCardDropALargeLoadedPictureWhichIsReadAgainWhenDrawn) {
  // A small one stays on the card, and so does a big one still drawn up to the change, as the loading screen draws the
  // interface's sheet; a big one out of sight by then shows that its file was read again.
  for (const auto& [name, side, drawn_to_the_change, after] :
       {std::tuple{"small", 8, false, kBlue}, {"big", 1024, false, kRed}, {"sheet", 1024, true, kBlue}}) {
    SCOPED_TRACE(name);
    Paint(name, side, kBlue);
    const Ref<Texture> texture = Resources::Load<Texture>(name);
    Show(texture);
    RunFrames();
    EXPECT_EQ(PixelAt(0.5f, 0.5f), kBlue);

    Paint(name, side, kRed);
    if (!drawn_to_the_change) {
      Show(nullptr);
      RunFrames(3);
    }
    Scenes::Load("Next");
    RunFrames();
    Show(texture);
    RunFrames();
    ASSERT_TRUE(texture);
    EXPECT_EQ(PixelAt(0.5f, 0.5f), after);
  }
}

TEST_F(SceneChangeTest, AnEarlierScenesLargePictureLeavesTheCardTwoSecondsIntoTheNext) {
  // Like the loading screen's picture, each is drawn up to the change of scene. An effect's picture is small enough to
  // stay, and one drawn in the new scene is its own; the one whose file was read again shows red.
  for (const auto& [name, side, drawn_after_the_change, after] :
       {std::tuple{"effect", 256, false, kBlue}, {"loading", 1024, false, kRed}, {"own", 1024, true, kBlue}}) {
    SCOPED_TRACE(name);
    Paint(name, side, kBlue);
    const Ref<Texture> texture = Resources::Load<Texture>(name);
    Show(texture);
    RunFrames();
    Paint(name, side, kRed);
    Scenes::Load("Next");
    if (drawn_after_the_change) RunFrames();
    Show(nullptr);
    RunFrames(122);
    Show(texture);
    RunFrames();
    EXPECT_EQ(PixelAt(0.5f, 0.5f), after);
  }
}

TEST_F(SceneChangeTest, WhatOnlyTheLastSceneDrewLeavesTheCardBeforeTheNextIsRead) {
  // As the menu after a flight: the level's meshes and the programs of its shaders go as the menu begins to be read,
  // and one drawn again is read and linked again.
  WriteContent("scenes/Menu.json", R"({"objects": [{"components": {"Looker": {}}}]})");
  WriteContent("models/triangle.glb", OneTriangle(2));
  Looker::mesh = Resources::Load<Mesh>("triangle");
  Looker::shader = Resources::Load<Shader>("fade");
  const Ref<MeshRenderer> level = AddSquare(MakeMaterial("fade"), kZero);
  level->SetMesh(Looker::mesh);
  level->GetObject().KeepAcrossScenes();
  RunFrames();
  EXPECT_EQ(Graphics::LastFrame().triangles, 3);
  EXPECT_TRUE(Looker::mesh->IsOnCard());

  level->GetObject().SetActive(false);
  RunFrames(3);
  Scenes::Load("Menu");
  RunFrames();
  EXPECT_EQ(Looker::seen, std::pair(false, 0));
  level->GetObject().SetActive(true);
  RunFrames();
  EXPECT_EQ(Graphics::LastFrame().triangles, 3);
  EXPECT_TRUE(Looker::mesh->IsOnCard());
  EXPECT_EQ(GpuProgram::CountOf(*Looker::shader), 1);
}

TEST_F(DrawingTest, ASheetIsReadLikeAPageAsLifeRunsOut) {
  AddCamera();
  Image sheet(2, 2, kWhite);
  sheet.At(0, 1) = kRed;
  sheet.At(1, 1) = kGreen;
  sheet.At(0, 0) = kBlue;
  const Ref<Object> emitter =
      Spawn(R"({"components": {"Particles": {}, "ParticleRenderer": {"sheet_columns": 2, "sheet_rows": 2}}})");
  const Ref<Texture> texture = Resources::Make<Texture>("sheet", sheet);
  texture->filter = TextureFilter::Point;
  emitter->Get<Renderer>()->OwnMaterial()->SetMainTexture(texture);
  for (int i = 0; i < 3; ++i)
    emitter->Get<Particles>()->Emit(
        {.position = Vec3(i - 1, 0, 0), .life = 3.5f - static_cast<float>(i), .start_life = 4});
  RunFrames();
  EXPECT_EQ(PixelAt(0.25f, 0.5f), kRed);
  EXPECT_EQ(PixelAt(0.5f, 0.5f), kGreen);
  EXPECT_EQ(PixelAt(0.75f, 0.5f), kBlue);
}

TEST_F(DrawingTest, LinesAndTubesFaceTheCamera) {
  AddCamera();
  Spawn(R"({"components": {"LineRenderer": {"points": [[-2, 1, 0], [2, 1, 0]], "materials": ["unlit"]}}})");
  const Ref<TubeRenderer> tube =
      Spawn(R"({"components": {"TubeRenderer": {"cross_segments": 8}}})")->Get<TubeRenderer>();
  tube->SetPoints(std::array{Vec3(-2, -1, 0), Vec3(2, -1, 0)}, 0.5f, kRed);
  AddSquare(kGreen, {0, -1, 0}, 0.6f);
  RunFrames();
  EXPECT_EQ(PixelAt(0.5f, 0.75f), kWhite);
  EXPECT_EQ(PixelAt(0.5f, 0.25f).g, 0) << "the tube's near side hides what is inside it";
  EXPECT_GT(PixelAt(0.5f, 0.25f).r, 0);
}

TEST_F(DrawingTest, MeltChurnsWhileLampsAndPlainPaintStayStill) {
  AddCamera();
  Spawn(R"({"components": {"Atmosphere": {"sky_light": "#808080", "ground_light": "#808080"}}})");
  // Vertex alpha is the shaded share: melt and lamplight glow, the plain paint does not.
  struct Case {
    Color32 paint;
    bool churns;
  };
  const Case cases[] = {{{232, 86, 26, 38}, true}, {{255, 204, 107, 0}, false}, {{232, 86, 26, 255}, false}};
  const Ref<Material> molten = MakeMaterial("molten");
  for (int i = 0; i < 3; ++i) {
    const Ref<MeshRenderer> square = AddSquare(molten, {i * 1.3f - 1.3f, 0, 0}, 1.2f);
    const Ref<Mesh> painted = Resources::Make<Mesh>("painted");
    for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
      painted->vertices.push_back({Vec3(uv - 0.5f, 0), -kForward, uv, cases[i].paint});
    painted->CloseQuad();
    painted->Commit();
    square->SetMesh(painted);
  }
  Color32 lowest[3], highest[3];
  for (int step = 0; step < 12; ++step) {
    RunSeconds(0.25f);
    for (int i = 0; i < 3; ++i) {
      const Color32 pixel = PixelAt(0.5f + (i - 1) * 0.325f, 0.5f);
      if (step == 0) lowest[i] = highest[i] = pixel;
      lowest[i].g = std::min(lowest[i].g, pixel.g), highest[i].g = std::max(highest[i].g, pixel.g);
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(highest[i].g, 0) << i;
    // Still paint does not change at all; melt by more than rounding, at any one place over three seconds.
    EXPECT_EQ(highest[i].g - lowest[i].g > 8, cases[i].churns) << i;
  }
}

TEST_F(DrawingTest, ProjectorsAndPointLightsReachOnlySoFar) {
  AddCamera();
  Spawn(R"([{"components": {"Atmosphere": {"sky_light": "#000000", "ground_light": "#000000"}}},
            {"position": [-1, 1, -0.5], "components": {"Light": {"color": "#00ff00", "range": 1.3, "intensity": 20}}},
            {"position": [1, -1, -5], "components": {"Projector": {"material": "fire_glow", "orthographic": true,
                                                                   "orthographic_size": 0.5, "far_clip": 10}}}])");
  const Ref<Material> white = MakeMaterial("lit");
  for (const Vec3 place : {Vec3(-1, 1, 0), Vec3(1, 1, 0)}) AddSquare(white, place);
  AddSquare(white, {1, -1, 0}, 2);
  RunFrames();
  EXPECT_EQ(PixelAt(0.25f, 0.75f), kGreen);
  EXPECT_EQ(PixelAt(0.75f, 0.75f), kBlack);
  EXPECT_GT(PixelAt(0.75f, 0.25f).r, 150);
  EXPECT_EQ(PixelAt(0.95f, 0.25f), kBlack);
}

/// Asks each frame for the world to be held under `over`, and counts what the world's camera goes on doing meanwhile.
struct HoldsTheWorld : CameraEffect {
  static void Describe(Type<HoldsTheWorld>&) {}
  void OnLateFrame() override {
    if (over && holding) HeldScene::Hold(*over);
  }
  void OnBeforeCull(Camera&) override { ++culls; }

  Ref<Camera> over;
  bool holding = true;
  int culls = 0;
};
VANTORA_COMPONENT(HoldsTheWorld);

/// The world: a square whose colour a test changes behind the held picture, which draws a camera of its own into a
/// picture that it shows, as water does. Over it the interface's camera, with a square of its own on layer 11.
class HeldSceneTest : public DrawingTest {
 protected:
  static constexpr int kInterface = 11;

  HeldSceneTest() {
    Camera& world = AddCamera();
    world.culling_mask = LayerMask::Of(0);
    world.background = kGreen;
    Camera& inner = AddCamera();
    inner.SetEnabled(false);
    inner.GetObject().Move({100, 0, 0});
    inner.target = Resources::Make<RenderTexture>("inner", 16, 16, 16);
    AddSquare(kBlue, {100, 0, 0}, 4);
    scenery = AddSquare(kRed, {-1, 0, 0}, 2);
    scenery->GetObject().Add<DrawsAnother>()->other = inner;
    reflection = AddSquare(kWhite, {1, 1, 0});
    reflection->SharedMaterial()->SetMainTexture(inner.target);

    Camera& interface = AddCamera();
    interface.depth = 1;
    interface.clear = ClearMode::Depth;
    interface.culling_mask = LayerMask::Of(kInterface);
    widget = AddSquare(kWhite, {1, -1, 0});
    widget->GetObject().SetLayer(kInterface);
    holder = world.GetObject().Add<HoldsTheWorld>();
    holder->over = interface;
  }

  /// The world draws two calls and its inner camera one; the interface one.
  static constexpr int kAllCalls = 4;
  /// A screen of several samples a pixel is drawn over with the copy, in a call of its own.
  static int LiveCalls() { return Canvas::ScreenSamples() > 1 ? 2 : 1; }

  Ref<MeshRenderer> scenery;
  Ref<MeshRenderer> reflection;
  Ref<MeshRenderer> widget;
  Ref<HoldsTheWorld> holder;
};

TEST_F(HeldSceneTest, AHeldWorldIsDrawnOnceAndShownAsItWasUnderTheLiveCameras) {
  for (const int samples : {1, 4}) {
    SCOPED_TRACE(samples);
    Graphics::SetScreenSamples(samples);
    RunFrames();
    EXPECT_EQ(Graphics::LastFrame().draw_calls, kAllCalls);
    EXPECT_FALSE(HeldScene::WasShown());
    const Image drawn = Graphics::Screenshot();
    EXPECT_EQ(PixelAt(0.25f, 0.5f), kRed);
    EXPECT_EQ(PixelAt(0.75f, 0.75f), kBlue);

    const int culls = holder->culls;
    RunFrames(3);
    EXPECT_TRUE(HeldScene::WasShown());
    EXPECT_EQ(Graphics::LastFrame().draw_calls, LiveCalls());
    EXPECT_TRUE(Graphics::Screenshot().pixels == drawn.pixels);
    EXPECT_EQ(holder->culls, culls + 3) << "the world's cameras still cull and make their callbacks";
  }

  // Only a test changes the world while it is held: the picture stays as drawn, and the interface stays live.
  scenery->SharedMaterial()->SetMainColor(kBlue);
  widget->SharedMaterial()->SetMainColor(kRed);
  RunFrames();
  EXPECT_EQ(PixelAt(0.25f, 0.5f), kRed);
  EXPECT_EQ(PixelAt(0.75f, 0.25f), kRed);

  holder->holding = false;
  RunFrames();
  EXPECT_FALSE(HeldScene::WasShown());
  EXPECT_EQ(Graphics::LastFrame().draw_calls, kAllCalls);
  EXPECT_EQ(PixelAt(0.25f, 0.5f), kBlue);
}

TEST_F(HeldSceneTest, ANewSizeOrQualityDrawsTheHeldWorldAgain) {
  const std::pair<std::string, std::function<void()>> changes[] = {
      {"a new size", [] { Screen::SetNativeSize(kSide * 2, kSide); }},
      {"a render scale", [] { Screen::SetRenderScale(0.5f); }},
      {"the quality's level", [] { Quality::SetLevel(1); }},
      {"the shaders' detail", [] { Quality::s_shader_detail = 470; }},
      {"a keyword", [] { Keywords::Switch("QUALITY_TEST", true); }},
      {"the game", [] { HeldScene::Refresh(); }},
      {"the samples", [] { Graphics::SetScreenSamples(4); }},
  };
  RunFrames(2);
  ASSERT_TRUE(HeldScene::WasShown());
  Color color = kRed;
  for (const auto& [change, make] : changes) {
    SCOPED_TRACE(change);
    color = color == kRed ? kBlue : kRed;
    scenery->SharedMaterial()->SetMainColor(color);
    make();
    RunFrames();
    EXPECT_FALSE(HeldScene::WasShown());
    EXPECT_EQ(Graphics::LastFrame().draw_calls, kAllCalls);
    EXPECT_EQ(PixelAt(0.4f, 0.5f), color);
    const Image drawn = Graphics::Screenshot();

    RunFrames();
    EXPECT_TRUE(HeldScene::WasShown());
    EXPECT_EQ(Graphics::LastFrame().draw_calls, LiveCalls());
    EXPECT_TRUE(Graphics::Screenshot().pixels == drawn.pixels);
  }
}

TEST_F(HeldSceneTest, TheHeldWorldsPicturesDoNotAgeOnTheCard) {
  // A scene's own picture leaves the card once it has not been drawn for ten seconds, and is read again from its file
  // when it is. Held, it is still in view: had it left, the flight would read it again as it goes on.
  Resources::SetSceneFolder("scenery/");
  WriteContent("pictures/scenery/ground.png", Image(8, 8, kBlue).EncodePng());
  scenery->SharedMaterial()->SetMainColor(kWhite);
  scenery->SharedMaterial()->SetMainTexture(Resources::Load<Texture>("scenery/ground"));
  RunFrames(2);
  ASSERT_TRUE(HeldScene::WasShown());
  WriteContent("pictures/scenery/ground.png", Image(8, 8, kRed).EncodePng());
  RunSeconds(15);
  holder->holding = false;
  RunFrames();
  EXPECT_EQ(PixelAt(0.25f, 0.5f), kBlue);
}

}  // namespace
}  // namespace vantora
