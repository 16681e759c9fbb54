#include "bake_test.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/world/content_reader.h"
#include "engine/world/frame.h"

namespace vantora::bake {
namespace {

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

}  // namespace
}  // namespace vantora::bake
