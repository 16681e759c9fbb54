/*
 * Bakes an atlas from an SVG and a picture recipe, then compares the sprite list with the pixels
 * of the baked image.
 */
#include "bake/pictures/picture.h"
#include "bake/recipe.h"
#include "bake_test.h"

namespace vantora::bake {
namespace {

TEST_F(BakeTest, AnAtlasListsItsSpritesInPixelsFromTheTopLeft) {
  m_content.Write("atlases/ui/panel.svg", R"(<svg width="10" height="20" data-border="1 2 3 4">
      <rect width="10" height="20" fill="#0000ff"/><rect width="5" height="5" fill="#ff0000"/></svg>)");
  m_content.Write("atlases/ui/icons/dot.json", R"({"size": 50, "background": "#00ff00"})");
  ASSERT_THAT(Bake().errors, testing::IsEmpty());

  const Picture atlas(*Image::Decode(ReadBytes(Output("atlases/ui.png"))));
  Job reader(m_output.Path(), "");
  RecipeBook book(reader);
  // Sprites come in the order of their names, so `icons/dot` is first and `panel` second.
  const std::vector<Recipe> sprites = book.Open("atlases/ui.json")["sprites"].Items();
  ASSERT_EQ(sprites.size(), 2);
  EXPECT_EQ(sprites[0]["name"].Text(), "icons/dot");
  // The 10 by 20 drawing is baked at 20 by 40, so its border doubles too.
  EXPECT_THAT(sprites[1]["border"].Numbers(4, 4), testing::ElementsAre(2, 4, 6, 8));
  const std::vector<float> rect = sprites[1]["rect"].Numbers(4, 4);
  EXPECT_EQ(Vec2(rect[2], rect[3]), Vec2(20, 40));
  // The red square of 5 units covers 10 pixels: offset 9 is still red, offset 10 already blue.
  EXPECT_EQ(atlas.At(rect[0] + 9, rect[1] + 9), (Color{1, 0, 0}));
  EXPECT_EQ(atlas.At(rect[0] + 10, rect[1] + 10), (Color{0, 0, 1}));
  EXPECT_EQ(atlas.At(rect[0] - 1, rect[1] + 40), (Color{0, 0, 1})) << "edges run on into the padding";
}

}  // namespace
}  // namespace vantora::bake
