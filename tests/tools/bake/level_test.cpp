#include <nlohmann/json.hpp>

#include "bake_test.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/world/content_reader.h"
#include "engine/world/frame.h"

namespace vantora::bake {
namespace {

/// A level keeps its painted ground from the last bake when only what cannot reach the ground has changed, such as the
/// colours of a model that it places; whatever changes, it comes out as a bake from nothing would make it.
TEST_F(BakeTest, ALevelPaintsItsGroundAgainOnlyWhenTheGroundWouldDiffer) {
  const auto hut = [](const std::string& size, const std::string& color) {
    // A shed beside the hut lies in its shade, which depends on the hut's size.
    return fmt::format(R"({{"parts": [{{"box": {}, "color": "{}"}}, {{"box": 4, "at": [7, 0, 0]}}]}})", size, color);
  };
  const auto level = [](const std::string& ground) {
    return fmt::format(R"({{"length": 100, "width": 256, "texels": 0.25, "ground": {{"color": "{}"}},
        "place": {{"model": "hut", "at": [0, 50]}}, "scatter": {{"models": "hut", "spacing": 40}}}})",
                       ground);
  };
  m_content.Write("models/hut.json", hut("[8, 20, 8]", "#808080"));
  m_content.Write("levels/vale.json", level("#607040"));
  ASSERT_THAT(Bake().errors, testing::IsEmpty());
  const struct {
    std::string file, text;
    bool ground_differs;
  } cases[] = {
      {"models/hut.json", hut("[8, 20, 8]", "#ff0000"), false},
      {"models/hut.json", hut("[8, 40, 8]", "#ff0000"), true},   // A taller shadow.
      {"models/hut.json", hut("[16, 40, 8]", "#ff0000"), true},  // Fewer huts fit.
      {"levels/vale.json", level("#405070"), true},
      {"models/hut.json", hut("[8, 20, 8]", "#808080"), true},
  };
  for (const auto& [file, text, ground_differs] : cases) {
    SCOPED_TRACE(text);
    const std::string ground = ReadBytes(Output("pictures/levels/vale/ground_0.jpg")),
                      scene = ReadBytes(Output("scenes/vale.json"));
    m_content.Write(file, text);
    const BakeResult result = Bake();
    ASSERT_THAT(result.errors, testing::IsEmpty());
    EXPECT_EQ(ReadBytes(Output("pictures/levels/vale/ground_0.jpg")) != ground, ground_differs);
    const TemporaryFolder afresh;
    EXPECT_EQ(bake::Bake(ContentSteps(), {m_content.Path(), afresh.Path()}).outputs, result.outputs);
  }
}

TEST_F(BakeTest, ALevelsPropsStandOnItsCollidersClearOfRoadAndRiver) {
  m_content.Write("shaders/ground.shader", "");
  m_content.Write("models/hut.json", R"({"parts": {"box": 8}})");
  m_content.Write("templates/hut.json", R"({"parameters": {"model": null}, "tag": "Hut"})");
  m_content.Write("levels/shared/kit.json", R"({"parameters": {"top": 1}, "length": 100, "width": 256, "texels": 0.25,
      "relief": {"level": "$top", "in": {"z": [300, 9999]}}})");
  m_content.Write("levels/vale.json", R"({"include": "shared/kit", "parameters": {"top": 30},
      "waters": {"path": [[60, -200], [60, 999]], "width": 40},
      "roads": {"path": [[-50, -200], [-50, 200]], "width": 20},
      "scatter": {"models": {"template": "hut", "with": {"model": "hut"}}, "spacing": 20, "steepest": 3}})");
  ASSERT_THAT(Bake().errors, testing::IsEmpty());
  Resources::SetRoot(m_output.Path());
  CreateObjects(ReadScene(ReadBytes(Output("scenes/vale.json")), "vale"));

  const auto below = [](float x, float z) {
    RayHit hit;
    EXPECT_TRUE(Physics::CastRay({{x, 0, z}, -kUp}, 300, kAllLayers, hit));
    return hit;
  };
  EXPECT_NEAR(below(-90, 500).point.y, -145, 0.1f);
  EXPECT_EQ(below(-90, 500).collider->GetObject().Layer(), 0);
  EXPECT_EQ(below(60, 500).collider->GetObject().Layer(), 4);

  const std::vector<Ref<Object>> huts = FindAllWithTag("Hut");
  EXPECT_GT(huts.size(), 100);
  for (const Object* hut : huts) {
    const Vec3 at = hut->Position();
    EXPECT_GT(std::abs(at.x - 60), 23);
    EXPECT_TRUE(std::abs(at.x + 50) > 13 || at.z > 200);
    EXPECT_NEAR(at.y, below(at.x, at.z).point.y, 4);
  }
  Frame::Shutdown();
}

/// The ground's material lays over the paint the grain that the level names, and tells the shader where the water's
/// surface lies, below which the grain fades out; without one the material says nothing of it.
TEST_F(BakeTest, ALevelsGroundTakesTheGrainThatItNamesAboveTheWater) {
  m_content.Write("shaders/ground.shader", "");
  m_content.Write("pictures/grain.json", R"({"size": 4, "background": "#808080"})");
  const struct {
    std::string settings;
    std::string textures;  ///< What the material gives the shader.
    std::string floats;
  } cases[] = {
      {R"("detail": "grain", "water": {"level": -6})",
       R"([{"name":"_DetailTex","scale":[0.03125,0.03125],"value":"grain"}])",
       R"([{"name":"_DetailStrength","value":0.1599999964237213},{"name":"_DetailAbove","value":-181.0}])"},
      {R"("water": {"level": -6})", "null", "null"},
  };
  for (const auto& [settings, textures, floats] : cases) {
    SCOPED_TRACE(settings);
    m_content.Write("levels/vale.json",
                    fmt::format(R"({{"length": 100, "width": 256, "texels": 0.25, {}}})", settings));
    const BakeResult result = Bake();
    ASSERT_THAT(result.errors, testing::IsEmpty());
    const nlohmann::json material = nlohmann::json::parse(ReadBytes(Output("materials/levels/vale/ground_0.json")));
    EXPECT_EQ(material.value("textures", nlohmann::json()).dump(), textures);
    EXPECT_EQ(material.value("floats", nlohmann::json()).dump(), floats);
  }
}

}  // namespace
}  // namespace vantora::bake
