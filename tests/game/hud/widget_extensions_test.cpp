/*
 * Checks two widget add-ons: a label that swaps emoji for pictures laid over near-invisible
 * letters, and scaling and width limits that follow the screen's shape.
 */
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/hud/emoji_label.h"
#include "support/widget_test.h"

namespace vantora {
namespace {

using WidgetExtensions = WidgetTest;

TEST_F(WidgetExtensions, EmojiBecomePicturesOverInvisibleLetters) {
  WriteContent("pictures/_Emoji_2/1f44d.png", Image(4, 4).EncodePng());
  Spawn(
      R"({"name": "EmojiResources", "components": {"EmojiTextures": {"TexturePref": "Square", "list": ["1f44d", "1f1e8-1f1ff"]}},
            "children": [{"name": "Square", "active": false, "components": {"UITexture": {}}}]})");
  // The low digit of this red would round up to sixteen, one past the last hex digit.
  Show(R"({"name": "Name", "components": {"UILabel": {"color": [0.125, 1, 0, 1]}, "EmojiLabel": {}}})");
  const auto label = The<UILabel>("Name");
  The<EmojiLabel>("Name")->SetEmojiText("a\U0001F44D\U0001F3FD\U0001F600\n\U0001F1E8\U0001F1FFb");
  RunFrames();
  // Each listed emoji becomes a W with alpha 01 that keeps room for its picture, and [-] restores
  // the colour. The skin tone and the unlisted U+1F600 vanish from the text.
  EXPECT_EQ(label->Text(), "a[1FFF0001]W[-]\n[1FFF0001]W[-]b");
  EXPECT_EQ(label->Alpha(), 1);

  const auto squares = Named("Name")->GetAllInTree<UITexture>();
  ASSERT_EQ(squares.size(), 2u);
  EXPECT_TRUE(squares[1]->GetTexture());
  // Character 11 is the first W: "a" is 0 and the ten characters of the colour code fill 1 to 10.
  // The pictures come in reverse text order, so the thumb is squares[1].
  EXPECT_LT(Distance(Vec2(squares[1]->WorldCenter()), label->CharacterBox(11)->Center()), 1);
  EXPECT_LT(squares[0]->WorldCenter().y, 0) << "the flag is on the second line";

  The<EmojiLabel>("Name")->SetEmojiText("");
  EXPECT_EQ(Named("Name")->ChildCount(), 0);
}

TEST_F(WidgetExtensions, PagesShrinkOnNarrowScreensAndWidthsStayInBounds) {
  Screen::SetNativeSize(500, 1000);
  Show(R"({"name": "Page", "components": {"UIWidget": {"anchor": "fill"}, "UIScale": {"style": "Aspect_Ratio"}},
           "children": [{"name": "Column", "components": {"UIWidgetEx": {"anchor": "fill", "max_width": 300}}}]},
          {"name": "Wide only", "components": {"UIScale": {"style": "Aspect_Ratio", "use_for_orientation": "Landscape"}}},
          {"name": "Half", "components": {"UIWidget": {"size": 512}, "UIScale": {"style": "Container_Only", "container": "."}}})");
  EXPECT_NEAR(The<UIWidget>("Page")->Width(), 576, 0.1f);
  // The column stops at max_width 300 inside the 576 wide page. The Landscape rule leaves its
  // object at scale 1, since 500 by 1000 is portrait.
  EXPECT_EQ(The<UIWidget>("Column")->Width(), 300);
  EXPECT_EQ(Named("Wide only")->LocalScale().x, 1);
  EXPECT_EQ(Named("Half")->LocalScale().x, 0.5f);

  Screen::SetNativeSize(768, 1024);
  RunFrames();
  EXPECT_EQ(Named("Page")->LocalScale().x, 1);
}

}  // namespace
}  // namespace vantora
