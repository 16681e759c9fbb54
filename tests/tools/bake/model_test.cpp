/*
 * Bakes a single model recipe at a time, reads the GLB back as triangles and measures them: areas,
 * volume, bounds and colours. `Build` does the writing, baking and reading, so any other file that
 * a recipe needs must be written before it is called.
 */
#include "bake/check.h"
#include "bake/models/gltf.h"
#include "bake_test.h"

namespace vantora::bake {
namespace {

class ModelTest : public BakeTest {
 protected:
  /// As the game reads it back.
  Surface Build(const std::string& parts, const std::string& settings = R"("grounded": false)") {
    // `settings` is pasted in as bare JSON members. A caller that passes its own replaces the
    // default, and with it `"grounded": false`.
    m_content.Write("models/a.json", fmt::format(R"({{"occlusion": 0, {}, "parts": {}}})", settings, parts));
    EXPECT_THAT(Bake().errors, testing::IsEmpty());
    return ReadGlb(Output("models/a.glb"));
  }
};

TEST_F(ModelTest, EveryShapeIsClosedAndFacesOutwards) {
  for (const std::string shape :
       {R"("box": [2, 3, 4], "bevel": 0.3, "taper": 0.5)", R"("roof": [9, 3, 4], "hip": 1, "curve": 0.5)",
        R"("prism": [[0, 0], [0, 4], [1, 1], [4, 0]], "height": 2, "axis": "x")",
        R"("lathe": [[0, 3], [2, 1], [1, 0]])", R"("cylinder": [1, 3], "axis": "z")",
        R"("cone": [1, 3], "scale": [-1, 1, 1])", R"("sphere": 2, "rough": 0.1)", R"("dome": 2)",
        R"("loft": [[3, 1, 1], [0, 2, 2], [-3, 0, 0]], "steps": 2)", R"("wing": [[1, 1, 3], [6, 0, 2]])",
        R"("fin": [[0, 1, 3], [4, 0, 2]])",
        R"("tube": [[0, 0, 0], [0, 3, 0], [3, 4, 1]], "radius": 0.5, "mirror": "z")"}) {
    SCOPED_TRACE(shape);
    Vec3 opening;
    float volume = 0;
    for (const Triangle& triangle : Build("{" + shape + "}")) {
      // `Facing` is normal to the triangle and twice its area long. Over a closed surface these
      // vectors cancel out, so a remainder means a hole.
      opening += triangle.Facing();
      // Sums the signed volumes of the tetrahedra between the origin and each triangle: a third of
      // centre times area vector, hence a sixth with the doubled `Facing`. Faces turned inwards
      // make it negative, as the scale of -1 would if it left the winding alone.
      volume += Dot(triangle.Center(), triangle.Facing()) / 6;
      EXPECT_GT(Dot(triangle.Facing(), triangle.corners[0].normal), 0);
    }
    EXPECT_LT(Length(opening), 0.01f);
    EXPECT_GT(volume, 1);
  }
}

// The box spans x from 8 to 12, and the paint's x counts from its centre, so [1, 9] covers 11 to
// 12: the end face of 4 and four strips of 2, 12 in all. The glowing rectangle of 0.5 lies on top
// as extra surface, so the total is 40 + 0.5.
TEST_F(ModelTest, PaintCoversExactlyItsRegionOnTheRightSide) {
  float red = 0, glowing = 0, all = 0;
  for (const Triangle& triangle : Build(R"({"box": [4, 2, 2], "at": [10, 0, 0], "paint": [
      {"x": [1, 9], "color": "#ff0000"}, {"rect": [1, 0.5], "at": [-1, 0], "glow": 1}]})")) {
    const Color color = triangle.corners[0].color;
    const float area = Length(triangle.Facing()) / 2;
    all += area;
    if (color.a == 0) glowing += area;
    if (color.g > 0) continue;
    red += area;
    EXPECT_GT(triangle.Center().x, 11);
  }
  EXPECT_NEAR(red, 12, 0.01f);
  EXPECT_NEAR(glowing, 0.5f, 0.01f);
  EXPECT_NEAR(all, 40.5f, 0.01f);
}

TEST_F(ModelTest, ParametersReachVariantsAndIncludesAndAFileTakesARecipesPlace) {
  m_content.Write("models/post.json", R"({"parameters": {"height": 1, "width": "$height/2"},
      "parts": {"box": ["$width", "$height", 1]}, "models": {"tall": {"with": {"height": 8}}}})");
  // `$i` runs 0, 1, 2, so the heights are 2, 3, 4 and the widest post is 4/2 = 2. The posts stand
  // at z 0, 5 and 10 and are 1 deep, which makes 11.
  const std::string fence = R"({"include": "post", "with": {"height": "2+$i"}, "repeat": 3, "step": [0, 0, 5]})";
  EXPECT_EQ(BoundsOf(Build(fence)).Size(), Vec3(2, 4, 11));
  EXPECT_EQ(BoundsOf(ReadGlb(Output("models/post/tall.glb"))).Size(), Vec3(4, 8, 1));

  // With `post.glb` beside `post.json` the include takes the finished model, and the `height`
  // passed to it no longer matters: each post is 4 by 8.
  m_content.Write("models/post.glb", ReadBytes(Output("models/post/tall.glb")));
  EXPECT_EQ(BoundsOf(Build(fence)).Size(), Vec3(4, 8, 11));
}

TEST_F(ModelTest, RuinsLoadAsWrecks) {
  m_content.Write("models/plane.json", R"({"ruin": true, "parts": {"sphere": [6, 1, 5]}})");
  Build(R"({"box": [20, 30, 14]})", R"("ruin": true)");
  EXPECT_THAT(CheckBakedContent(m_output.Path()).errors, testing::IsEmpty());
  EXPECT_THAT(ReadBytes(Output("templates/ruins/a.json")), testing::HasSubstr("FallingBuildingRoot"));
  EXPECT_THAT(ReadBytes(Output("templates/ruins/plane.json")), testing::HasSubstr("FallingPartsAirplane"));
}

}  // namespace
}  // namespace vantora::bake
