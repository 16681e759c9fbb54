#include <chrono>
#include <future>
#include <thread>
#include <tuple>

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "support/triangle_model.h"
#include "support/world_test.h"

namespace vantora {
namespace {

using HeadlessTest = WorldTest;

struct Watcher : Component {
  void OnAboutToDraw(Camera& camera) override { log += "d"; }
  void OnBecameVisible() override { log += "+"; }
  void OnBecameHidden() override { log += "-"; }

  std::string log;
};
VANTORA_COMPONENT(Watcher);

TEST_F(HeadlessTest, ModelsAreMirroredAndStillFaceTheSameWay) {
  WriteContent("models/plane.glb", OneTriangle(2));
  const Mesh& mesh = *Resources::Load<Mesh>("plane#wing");
  EXPECT_EQ(mesh.LocalBounds().Min(), Vec3(-3, 0, 0));
  const auto corner = [&](int i) { return mesh.vertices[mesh.indices[i]].position; };
  EXPECT_EQ(Cross(corner(1) - corner(0), corner(2) - corner(0)), kForward);
  EXPECT_FALSE(Resources::Load<Mesh>("plane#tail"));
}

TEST_F(HeadlessTest, DamagedContentIsRefused) {
  WriteContent("models/stray.glb", OneTriangle(3));
  WriteContent("models/cut.glb", OneTriangle(2).substr(0, 100));
  WriteContent("pictures/cut.png", Image(8, 8).EncodePng().substr(0, 40));
  WriteContent("shaders/odd.shader", "#pragma blend Sideways");
  EXPECT_THROW(Resources::Load<Mesh>("stray"), ContentError);
  EXPECT_THROW(Resources::Load<Mesh>("cut"), ContentError);
  EXPECT_THROW(Resources::Load<Texture>("cut"), ContentError);
  EXPECT_THROW(Resources::Load<Shader>("odd"), ContentError);
}

TEST_F(HeadlessTest, AScenesOwnPicturesAreDecodedTogetherAndEachIsItsOwnFile) {
  Resources::SetSceneFolder("scenery/");
  const std::vector<Color32> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7, 6}, {1, 2, 3}};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    WriteContent(fmt::format("pictures/scenery/Field/part_{}.png", i), Image(4, 2, colours[i]).EncodePng());
  }
  WriteContent("pictures/scenery/Field/cut.png", Image(8, 8).EncodePng().substr(0, 40));
  // Asked for out of order, and one twice; a damaged one among them is still refused when it is asked for.
  for (const std::size_t i : {3, 0, 4, 1, 3, 2}) {
    EXPECT_EQ(Resources::Load<Texture>(fmt::format("scenery/Field/part_{}", i))->Pixels().pixels,
              Image(4, 2, colours[i]).pixels);
  }
  EXPECT_THROW(Resources::Load<Texture>("scenery/Field/cut"), ContentError);
}

// A flight draws the start of each series first, and the rest as it comes to them; the menus' icons are shown a few
// at a time. Neither kind is held decoded before it is wanted, but each knows its size and gives its pixels at once.
TEST_F(HeadlessTest, OnlyTheStartOfASeriesAndNoIconIsDecodedAtLoad) {
  Resources::SetSceneFolder("scenery/");
  Texture::SetReadWhenDrawn({"icons/"});
  const std::tuple<std::string, bool> cases[] = {{"scenery/Field/part_0", true},  {"scenery/Field/part_2", true},
                                                 {"scenery/Field/part_3", false}, {"scenery/Field/part_14", false},
                                                 {"scenery/Field/rock", true},    {"icons/bomb", false},
                                                 {"effects/fire", true}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    WriteContent("pictures/" + std::get<0>(cases[i]) + ".png", Image(8, 3, Color32(10 * i, 0, 0)).EncodePng());
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [path, decoded] = cases[i];
    SCOPED_TRACE(path);
    const Ref<Texture> texture = Resources::Load<Texture>(path);
    EXPECT_EQ(texture->HoldsPixels(), decoded);
    EXPECT_EQ(std::tuple(texture->Width(), texture->Height()), std::tuple(8, 3));
    EXPECT_EQ(texture->Pixels().pixels, Image(8, 3, Color32(10 * i, 0, 0)).pixels);
  }
  Texture::SetReadWhenDrawn({});
}

TEST_F(HeadlessTest, PicturesSurviveEncodingAndShrinking) {
  Image image(16, 16, kBlack);
  image.Paste(Image(16, 16, kWhite), 0, 8);
  EXPECT_EQ(Image::Decode(image.EncodePng())->pixels, image.pixels);
  EXPECT_GT(Image::Decode(image.EncodeJpeg())->At(8, 14).r, 240);
  EXPECT_NEAR(image.Resized(1, 1).At(0, 0).r, 128, 1);
  EXPECT_FALSE(Image::Decode(Image(9000, 1).EncodePng()));
}

TEST_F(HeadlessTest, DamagedOrOversizedPicturesFailAtOnce) {
  // A PNG's header and then a chunk that claims 8192 bytes and holds 40: the decoder once waited for the rest for good.
  const auto cut_chunk = [](std::string kind) {
    return Image(1, 1).EncodePng().substr(0, 33) + std::string("\0\0\x20\0", 4) + kind + std::string(40, 'a');
  };
  const std::string jpeg = Image(64, 64).EncodeJpeg();
  const ImageLimits photo{.bytes = 4096, .pixels = 32 * 32};
  for (const auto& [bytes, limits] : {std::tuple{cut_chunk("tEXt"), ImageLimits{}},
                                      {cut_chunk("cHRM"), ImageLimits{}},
                                      {std::string("\xff\xd8\xff\xc0\x3c\x73\x76\x67"), ImageLimits{}},
                                      {jpeg.substr(0, jpeg.size() / 2), ImageLimits{}},
                                      {jpeg, photo},
                                      {Image(8, 8).EncodePng() + std::string(5000, 0), photo},
                                      {std::string("<svg xmlns='http://www.w3.org/2000/svg'/>"), ImageLimits{}}}) {
    EXPECT_FALSE(Image::Decode(bytes, limits)) << bytes.size();
  }
  EXPECT_TRUE(Image::Decode(Image(32, 32).EncodeJpeg(), photo));
}

TEST_F(HeadlessTest, APictureFromOutsideComesInTheNextFrame) {
  // The hand-over is fixed here, as in a play script: the next frame waits even for a decoding that is slow to end.
  std::vector<std::optional<Image>> handed;
  const auto keep = [&](std::optional<Image> image) { handed.push_back(std::move(image)); };
  Texture::DecodeAside(
      [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::optional(Image(1, 1));
      },
      keep);
  Texture::DecodeAside(Image(3, 2).EncodePng(), {}, keep);
  Texture::DecodeAside(Image(3, 2).EncodePng().substr(0, 60), {}, keep);
  EXPECT_TRUE(handed.empty());
  RunFrames();
  ASSERT_EQ(handed.size(), 3u);
  EXPECT_EQ(handed[0]->width, 1);
  EXPECT_EQ(handed[1]->pixels, Image(3, 2).pixels);
  EXPECT_FALSE(handed[2]);
}

TEST_F(HeadlessTest, AFrameDoesNotWaitForAPictureFromOutside) {
  Texture::SetFixedHandOver(false);  // As in the game.
  // Held until the test lets it go; it gives up by itself after a while, so that a frame that waits does not hang.
  std::promise<void> go;
  const std::shared_future<void> held = go.get_future().share();
  const auto handed = std::make_shared<std::vector<std::string>>();
  const auto note = [handed](std::string name) { return [handed, name](auto) { handed->push_back(name); }; };
  Texture::DecodeAside(
      [held] {
        held.wait_for(std::chrono::seconds(5));
        return std::optional(Image(1, 1));
      },
      note("held"));
  Texture::DecodeAside(Image(3, 2).EncodePng(), {}, note("quick"));
  RunFramesUntil([&] { return !handed->empty(); }, "picture");
  EXPECT_THAT(*handed, testing::ElementsAre("quick"));
  RunFrames(3);
  EXPECT_THAT(*handed, testing::ElementsAre("quick"));
  go.set_value();
  RunFramesUntil([&] { return handed->size() == 2; }, "held picture");
  EXPECT_THAT(*handed, testing::ElementsAre("quick", "held"));
}

TEST_F(HeadlessTest, MipLevelsHalveToOnePixelAndBlendWhatTheyCover) {
  // A 2 by 2 block is averaged in two rounded steps; an odd side samples between its pixels; a side of 1 stays.
  const auto reds = [](int width, int height, std::vector<std::uint8_t> values) {
    Image image(width, height);
    for (std::size_t i = 0; i < values.size(); ++i) image.pixels[i].r = values[i];
    return image;
  };
  for (const auto& [source, width, height, first_red] : {std::tuple{reds(4, 2, {10, 11, 0, 0, 20, 21, 0, 0}), 2, 1, 16},
                                                         {reds(3, 1, {0, 100, 255}), 1, 1, 100},
                                                         {reds(1, 3, {0, 100, 255}), 1, 1, 100},
                                                         {reds(5, 1, {0, 100, 60, 255, 255}), 2, 1, 75},
                                                         {Image(1, 9, Color32(255, 0, 0)), 1, 4, 255}}) {
    const Image level = source.NextMipLevel();
    EXPECT_EQ(level.width, width);
    EXPECT_EQ(level.height, height);
    EXPECT_EQ(level.At(0, 0).r, first_red);
  }
  // Any size comes down to one pixel, and a plain colour stays what it is on the way.
  Image level(37, 10, Color32(12, 34, 56, 78));
  int levels = 0;
  for (; level.width > 1 || level.height > 1; ++levels) {
    level = level.NextMipLevel();
    EXPECT_EQ(level.pixels, std::vector(level.pixels.size(), Color32(12, 34, 56, 78)));
  }
  EXPECT_EQ(levels, 5);
}

TEST_F(HeadlessTest, ProjectionsAndRaysAgree) {
  Screen::SetNativeSize(200, 100);
  const Ref<Camera> camera = Spawn(R"({"position": [0, 10, 0], "rotation": [90, 0, 0], "components": {
      "Camera": {"field_of_view": 90, "orthographic_size": 10, "viewport": [0.5, 0, 0.5, 1]}}})")
                                 ->Get<Camera>();
  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    EXPECT_LT(Distance(camera->WorldToScreen({5, 0, -10}), {175, 0, 10}), 1e-3f);
    EXPECT_LT(Distance(camera->ScreenToWorld({175, 0, 10}), {5, 0, -10}), 1e-3f);
    const Ray ray = camera->ScreenRay({175, 0});
    float distance = 0;
    ASSERT_TRUE(Plane(kUp, kZero).Cast(ray, distance));
    EXPECT_LT(Distance(ray.At(distance), {5, 0, -10}), 1e-3f);
  }
}

TEST_F(HeadlessTest, VisibilityFollowsPoseAndLayerWithoutAContext) {
  WriteContent("models/plane.glb", OneTriangle(2));
  Spawn(R"({"components": {"Camera": {"culling_mask": [0]}}})");
  const Ref<Object> object =
      Spawn(R"({"position": [0, 0, -20], "components": {"MeshRenderer": {"mesh": "plane"}, "Watcher": {}}})");
  RunFrames();
  object->SetPosition({0, 0, 20});
  RunFrames(2);
  object->SetLayer(3);
  RunFrames(2);
  object->SetLayer(0);
  RunFrames();
  EXPECT_EQ(object->Get<Watcher>()->log, "+dd-+d");
}

TEST_F(HeadlessTest, AnOwnMaterialIsPrivateReusedAndFreed) {
  WriteContent("materials/red.json", R"({"color": "#ff0000"})");
  const Ref<Renderer> renderer = Spawn(R"({"components": {"MeshRenderer": {"materials": ["red"]}}})")->Get<Renderer>();
  const Ref<Material> shared = renderer->SharedMaterial();
  const Ref<Material> own = renderer->OwnMaterial();
  own->SetMainColor(kBlack);
  EXPECT_EQ(shared->MainColor().r, 1);
  const Ref<Renderer> copy = CopyOf(renderer);

  renderer->SetSharedMaterial(shared);
  EXPECT_EQ(renderer->OwnMaterial(), own);
  EXPECT_EQ(own->MainColor().r, 1);
  Destroy(&renderer->GetObject());
  RunFrames();
  EXPECT_FALSE(own);
  EXPECT_EQ(copy->SharedMaterial()->MainColor(), kBlack);
}

// Which pictures wait to be drawn before they are decoded is set as the program starts, and each case finds it so,
// whatever the case before it set. Run twice, the second finds what the first left behind.
class ReadWhenDrawnTest : public WorldTest, public testing::WithParamInterface<int> {};

TEST_P(ReadWhenDrawnTest, EachCaseStartsWithTheProgramsFolders) {
  WriteContent("pictures/icons/bomb.png", Image(4, 4, kWhite).EncodePng());
  EXPECT_TRUE(Resources::Load<Texture>("icons/bomb")->HoldsPixels());
  Texture::SetReadWhenDrawn({"icons/"});
}

INSTANTIATE_TEST_SUITE_P(Twice, ReadWhenDrawnTest, testing::Range(0, 2));

// A picture from outside that a case gave and did not wait for goes with it: the next case, which may have freed what
// its hand-over points to, is handed nothing. Run twice, the second finds what the first left behind.
class PictureAsideTest : public WorldTest, public testing::WithParamInterface<int> {};

TEST_P(PictureAsideTest, ACaseIsHandedOnlyItsOwnPictures) {
  static int s_handed = 0;
  // The second case runs past the frame in which the first gave its picture.
  RunFrames(1 + 3 * GetParam());
  EXPECT_EQ(s_handed, 0);
  Texture::DecodeAside(Image(3, 2).EncodePng(), {}, [](auto) { ++s_handed; });
}

INSTANTIATE_TEST_SUITE_P(Twice, PictureAsideTest, testing::Range(0, 2));

}  // namespace
}  // namespace vantora
