/*
 * Checks the components that prepare scenery: filters that remove objects, copies and tiles made
 * from templates, wind data written into tree meshes, and a loop that swaps two groups. Most tests
 * spawn a short piece of JSON without calling StartLevel and then inspect the objects or meshes
 * that result. Where a mesh is needed it is built in code and attached after the spawn.
 */
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/scripting/animation_scene_root.h"
#include "game/scripting/level_test.h"
#include "game/scripting/object_activation_filter.h"
#include "support/near.h"

namespace vantora {
namespace {

using SceneryTest = LevelTest;

TEST_F(SceneryTest, FiltersRemoveWhatDoesNotBelong) {
  Screen::SetNativeSize(1080, 2160);
  // A match keeps the object by default and removes it with "Deactivate". The screen of 1080 by
  // 2160 is 9 to 18, so the second case stays and the third goes. A filter left at its default
  // removes the object.
  const std::pair<std::string, bool> cases[] = {
      {R"("ObjectActivationFilter": {})", false},
      {R"("ObjectActivationFilter": {"filter": "Screen_9_18"})", true},
      {R"("ObjectActivationFilter": {"filter": "Screen_90_195"})", false},
      {R"("ObjectActivationFilter": {"filter": "Platform_Android", "action": "Deactivate"})", false},
      {R"("ObjectActivationFilterEx": {})", false},
      {R"("ObjectActivationFilterEx": {"filter_list": ["Diff_Hard", "GameMode_Arcade"]})", true},
      {R"("ObjectActivationFilterEx": {"filter_list": ["Event_Bomb_Only"], "action": "Deactivate"})", true}};
  for (const auto& [component, stays] : cases) {
    EXPECT_EQ(Spawn(R"({"components": {)" + component + "}}")->IsActive(), stays) << component;
  }
}

TEST_F(SceneryTest, TheRatingPromptComesAtIntervalsAndWaitsForANetwork) {
  const auto ask = [](int times) {
    std::string answers;
    while (times-- > 0)
      answers += ObjectActivationFilter::GetFilterResult(ObjectActivationFilterType::Rate_This_App) ? 'x' : '.';
    return answers;
  };
  Device::SetNetworkReachability(Reachability::kNone);
  EXPECT_EQ(ask(9), ".........");
  Device::SetNetworkReachability(Reachability::kLocalNetwork);
  // Questions asked without a network still count: the first yes is the tenth question overall and
  // the next is the fifteenth, five later.
  EXPECT_EQ(ask(7), "x....x.");
}

TEST_F(SceneryTest, ChildRenderersTakeTheEntriesAfterTheirCopys) {
  Spawn(R"([{"name": "Level", "components": {"DestroyableTemplatesList": {}, "AnimationSceneRoot": {"scene_root": ".",
    "mesh_templates_list": [{"normal_object": "House", "childs_lm": true, "runtime_instances_info": [
      {"pos": [1, 0, 0]}, {"lm_scale_offset": [1, 1, 0.5, 0]}, {"pos": [2, 0, 0]}]}]}},
    "children": [{"name": "House", "active": false, "components": {"MeshRenderer": {}},
                  "children": [{"name": "Roof", "components": {"MeshRenderer": {}}}]}]}])");
  const Object& level = Named("Level");
  // The template itself and two copies; reading the Roof's entry as a copy would give a fourth
  // child.
  ASSERT_EQ(level.ChildCount(), 3);
  EXPECT_EQ(level.Child(1)->Get<MeshRenderer>()->lightmap_index, -1);
  EXPECT_EQ(level.Child(1)->Child(0)->Get<MeshRenderer>()->lightmap_scale_offset.z, 0.5f);
  EXPECT_TRUE(Near(level.Child(2)->Position(), {2, 0, 0}));
}

TEST_F(SceneryTest, TilesAreRepeatedAndMergedButNothingElseIs) {
  const Ref<Mesh> mesh = Resources::Make<Mesh>("Quad");
  mesh->vertices.resize(4);
  mesh->CloseQuad();
  mesh->Commit();
  const Ref<Object> level =
      Spawn(R"([{"name": "Level", "active": false, "components": {"AnimationSceneRoot": {"scene_root": "."},
    "DestroyableTemplatesList": {"tile_root": "Tile", "tiles_cnt": 2, "tiles_runtime_clone": true, "tiles_static_batching": true}},
    "children": [{"name": "Tile", "components": {"MeshRenderer": {}}}]}, {"name": "2__destroyed_objects"}])");
  Named<MeshRenderer>("Level/Tile").SetMesh(mesh);
  level->SetActive(true);
  RunFrames();
  EXPECT_TRUE(Near(level->Child(2)->Position(), {0, 0, 1000}));
  // A merged copy no longer draws by itself, so its own renderer is off, while the original tile
  // keeps drawing.
  EXPECT_FALSE(level->Child(2)->Get<MeshRenderer>()->IsEnabled());
  EXPECT_TRUE(Named<MeshRenderer>("Level/Tile").IsEnabled());
}

TEST_F(SceneryTest, WindDataPointsAtTheTrunkAndGrowsWithHeight) {
  const Ref<Mesh> mesh = Resources::Make<Mesh>("Tree");
  mesh->vertices.resize(3);
  mesh->vertices[1].position = {5, 4, 0};
  mesh->vertices[2].position = {0, 9, 30};
  const Ref<Object> tree =
      Spawn(R"({"position": [100, 50, 0], "rotation": [0, 90, 0], "components": {"MeshRenderer": {}}})");
  tree->Get<MeshRenderer>()->SetMesh(mesh);
  AnimationSceneRoot::CalculateTreeWindVertexColors(*tree);
  // The position and rotation of the tree must not matter. The figures fit a reach of 10 and a
  // height of 8, each capped at 1: 5 across gives 0.5 back towards the trunk and 4 up gives 0.5,
  // while 30 and 9 both give 1.
  EXPECT_TRUE(Near(mesh->vertices[1].normal, {-0.5f, 0.5f, 0}));
  EXPECT_TRUE(Near(mesh->vertices[2].normal, {0, 1, -1}));
}

TEST_F(SceneryTest, TwoGroupsTakeTurnsWhileTheLoopIsEnabled) {
  Spawn(
      R"([{"name": "Loop", "components": {"activator_loop": {"activate_objects": ["A"], "deactivate_objects": ["B"]}}},
            {"name": "A", "active": false}, {"name": "B"}])");
  // The groups swap about once a second, so steps of 1.05 land just after each swap. Once the loop
  // is inactive, the fourth swap, due at about 4 seconds, must not come.
  for (const bool first : {true, false, true}) {
    RunSeconds(1.05f);
    EXPECT_EQ(Named("A").IsActive(), first);
    EXPECT_EQ(Named("B").IsActive(), !first);
  }
  Named("Loop").SetActive(false);
  RunSeconds(1);
  EXPECT_TRUE(Named("A").IsActive());
}

}  // namespace
}  // namespace vantora
