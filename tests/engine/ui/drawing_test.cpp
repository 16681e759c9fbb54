/*
 * Draws small widget scenes off screen and checks the pixels that come out. A test builds its
 * scene from JSON with Show, changes it through the widgets' own setters where needed, and calls
 * Shoot, which runs frames and keeps a screenshot in m_shot. Lit and Count read that kept picture,
 * so a change made after the last Shoot stays unseen until the next one. Points are given from the
 * middle of the picture along the same axes as widget positions, so the numbers in the JSON and in
 * the expectations can be compared directly.
 */
#include <fmt/core.h>

#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_stage.h"
#include "engine/ui/ui_texture.h"
#include "support/widget_test.h"

namespace vantora {
namespace {

class WidgetDrawing : public WidgetTest {
 protected:
  // The frames come first so that pending changes to the widgets are in the picture that is taken.
  void Shoot() {
    RunFrames();
    m_shot = Graphics::Screenshot();
  }
  /// "r", "g" and "b" for the channels that are lit at a point, in units from the middle.
  std::string Lit(int x, int y) const {
    // The middle is pixel 512, so a widget at [300, 0, 0] is centred on column 812. A channel is
    // lit above 200, which means that white at half strength, about 128, reads as an empty string
    // just like black; tests of fading read m_shot directly instead.
    const Color32 pixel = m_shot.At(512 + x, 512 + y);
    return std::string(pixel.r > 200, 'r') + std::string(pixel.g > 200, 'g') + std::string(pixel.b > 200, 'b');
  }
  // Counts the pixels whose lit channels are exactly the given ones, so white does not count as
  // "r". Low edges belong to the box and high edges do not: {-400, -30} to {400, 30} holds 800 *
  // 60 pixels. A fractional low edge, as a letter's box can have, is cut towards zero.
  int Count(const std::string& channels, UIBox box) const {
    int count = 0;
    for (int y = box.low.y; y < box.high.y; ++y) {
      for (int x = box.low.x; x < box.high.x; ++x) count += Lit(x, y) == channels;
    }
    return count;
  }

  // GoogleTest builds a new fixture for each test, so neither the context nor the last picture
  // carries over.
  OffscreenContext m_context;
  Image m_shot;
};

TEST_F(WidgetDrawing, SlicesKeepTheirBorderAndBarsAndDialsFill) {
  Show(R"({"components": {"UISprite": {"sprite": "frame", "size": [200, 100]}}},
          {"position": [0, 200, 0], "components": {"UISprite": {"size": [200, 20], "amount": 0.25}}},
          {"position": [0, -200, 0], "components": {"UISprite": {"sprite": "white", "size": 100, "fill": "Clockwise", "amount": 0.625}}})");
  Shoot();
  // The frame spans -100 to 100 by -50 to 50. One and two units inside its edges the border is
  // red, and further in the middle is blue, although the sprite is stretched twice as wide as it
  // is high.
  EXPECT_EQ(Lit(-99, 0), "r");
  EXPECT_EQ(Lit(0, 48), "r");
  EXPECT_EQ(Lit(-70, 20), "b");
  // A bar of 200 filled to 0.25 covers 50 units from its left end, -100 to -50, so -55 is lit and
  // -45 is not.
  EXPECT_EQ(Lit(-55, 200), "rgb");
  EXPECT_EQ(Lit(-45, 200), "");
  // The dial sweeps 0.625 * 360 = 225 degrees clockwise from the top around (0, -200). The four
  // points lie at about 45, 194, 256 and 315 degrees, so the first two are lit and the last two
  // dark.
  EXPECT_EQ(Lit(30, -170), "rgb");
  EXPECT_EQ(Lit(-10, -240), "rgb");
  EXPECT_EQ(Lit(-40, -210), "");
  EXPECT_EQ(Lit(-30, -170), "");
}

TEST_F(WidgetDrawing, PanelsClipStackAndFadeTheirMembers) {
  Show(R"({"components": {"UIClipPanel": {"size": [200, 200], "clipping": "SoftClip", "softness": [0, 40], "depth": 1}},
           "children": [{"components": {"UISprite": {"size": 400, "color": "#00ff00", "depth": -9}}}]},
          {"components": {"UISprite": {"size": [600, 20], "color": "#ff0000"}}},
          {"position": [0, 300, 0], "components": {"UIWidget": {"color": "#ffffff80"}},
           "children": [{"components": {"UISprite": {"size": 50}}}]})");
  Shoot();
  // The panel's depth of 1 lifts its member over the red bar, even though the member's own depth
  // is -9. The member is 400 wide but cut at the panel's edge, 100, so at 102 the bar shows again.
  EXPECT_EQ(Lit(98, 0), "g");
  EXPECT_EQ(Lit(102, 0), "r");
  EXPECT_EQ(Lit(0, 104), "");
  // The soft edge is 40 units high and ends at 100, so at 80 the member has (100 - 80) / 40 = half
  // of its strength.
  EXPECT_NEAR(m_shot.At(512, 512 + 80).g, 128, 8);
  // The sprite is white itself; the alpha of 0x80 = 128 comes from its parent widget.
  EXPECT_NEAR(m_shot.At(512, 512 + 300).r, 128, 3);
}

TEST_F(WidgetDrawing, MarkupColoursTextAndHidesSpacers) {
  Show(R"({"name": "Text", "components": {"UILabel": {"text": "H[FF0000]H[00ff0000]H[-][-]H[x]", "font_size": 80}}})");
  Shoot();
  const auto label = The<UILabel>("Text");
  // CharacterBox takes places in the raw text, markup included. [FF0000] fills places 1 to 8 and
  // [00ff0000] places 10 to 19, so the four letters H stand at 0, 9, 20 and 27.
  EXPECT_GT(Count("rgb", *label->CharacterBox(0)), 500);
  EXPECT_GT(Count("r", *label->CharacterBox(9)), 500);
  // The last two digits of the eight are alpha, here zero: the letter keeps its box and its room
  // in the line but leaves no pixels. Red is counted too, in case the outer colour shows through.
  EXPECT_EQ(Count("g", *label->CharacterBox(20)) + Count("r", *label->CharacterBox(20)), 0);
  // Each [-] undoes one colour, so after two of them the text is white again.
  EXPECT_GT(Count("rgb", *label->CharacterBox(27)), 500);
  EXPECT_FALSE(label->CharacterBox(1));
  EXPECT_TRUE(label->CharacterBox(28)) << "brackets that are no colour are text";
}

TEST_F(WidgetDrawing, CyrillicAndEastAsianLettersAreNotTheEmptyBox) {
  Show(R"({"name": "Text", "components": {"UILabel": {"font_size": 80}}})");
  const auto ink = [&](std::string_view text) {
    The<UILabel>("Text")->SetText(text);
    Shoot();
    return Count("rgb", {{-60, -60}, {60, 60}});
  };
  // A private use code point stands for a character without a glyph, which draws the empty box.
  // Its pixel count is the one that real letters must differ from.
  const int empty_box = ink("\U000F0000");
  for (const std::string_view letter : {"Ж", "ł", "戦", "ア", "한"}) {
    // The lower bound is needed as well, because a letter that draws nothing would also differ
    // from the box.
    EXPECT_GT(ink(letter), 150) << letter;
    EXPECT_NE(ink(letter), empty_box) << letter;
  }
}

TEST_F(WidgetDrawing, TextSurvivesAFullGlyphSheet) {
  Show(R"({"name": "Text", "components": {"UILabel": {"text": "QWERTYUIOPASDFGHJKLZXCVBNM"}}},
          {"name": "Still", "position": [0, 300, 0], "components": {"UILabel": {"text": "Still", "font_size": 60}}})");
  Shoot();
  // Holds the whole of the second label, which lies well away from the changing one, so only its
  // own letters are counted.
  const UIBox still{{-100, 260}, {100, 340}};
  const int ink = Count("rgb", still);
  // 26 letters at 20 sizes ask for 520 different glyphs. A frame must run at each size, or the
  // sizes in between would never be drawn.
  for (int size = 120; size < 140; ++size) {
    The<UILabel>("Text")->SetFontSize(size);
    RunFrames();
  }
  Shoot();
  // The still label was not touched, so it must keep its exact count even if its glyphs had to be
  // placed anew while the sheet was reused.
  EXPECT_EQ(Count("rgb", still), ink);
  EXPECT_GT(Count("rgb", {{-200, -50}, {200, 50}}), 3000);
}

TEST_F(WidgetDrawing, BatchesMergeWithoutChangingWhatIsOnTop) {
  std::string buttons;
  // The buttons interleave sprite and label in the tree. The cells of 110 by 70 keep the sprites
  // of 100 by 60 apart, so the drawing order between buttons does not matter and merging is
  // allowed.
  for (int i = 0; i < 8; ++i) {
    buttons += R"({"components": {"UISprite": {"sprite": "frame", "size": [100, 60]}},
                   "children": [{"components": {"UILabel": {"text": "OK"}}}]},)";
  }
  // The empty object takes up the comma that the last button leaves behind.
  Show(R"({"components": {"UIGrid": {"cell": [110, 70]}}, "children": [)" + buttons + R"({}]},
          {"name": "Cover", "active": false, "components": {"UISprite": {"sprite": "white", "size": [1000, 80], "color": "#00ff00"}}})");
  // One batch for all the frames and one for all the labels, instead of a pair for each button.
  // The cover is still inactive, so it adds none.
  EXPECT_EQ(UIStage::BatchCount(), 2);
  Named("Cover")->SetActive(true);
  Shoot();
  // The cover must hide the labels too. Had it been merged into a batch that is drawn before them,
  // their white pixels would be missing from this count.
  EXPECT_EQ(Count("g", {{-400, -30}, {400, 30}}), 800 * 60);
}

TEST_F(WidgetDrawing, AHoveredButtonBrightensAndADestroyedTextureVanishes) {
  Show(R"({"components": {"UISprite": {"size": 100, "color": "#646464"}, "UIPushButton": {"hover_shade": 1.5}}},
          {"name": "Photo", "position": [300, 0, 0], "components": {"UITexture": {"size": 100}}})");
  const auto photo = Resources::Make<Texture>("photo", Image(4, 4, {0, 0, 255}));
  The<UITexture>("Photo")->SetTexture(photo);
  // The mouse is fed in screen pixels, so this is the middle, over the button.
  InputFeed::MoveMouse({512, 512});
  Shoot();
  // 0x64 is 100, and a hover shade of 1.5 makes it 150.
  EXPECT_NEAR(m_shot.At(512, 512).r, 150, 2);
  EXPECT_EQ(Lit(300, 0), "b");
  // The widget still refers to the texture when it goes, and the next frames must draw without it.
  DestroyNow(photo);
  Shoot();
  EXPECT_EQ(Lit(300, 0), "");
}

// None of these moves or resizes another widget, so the stage only gathers, orders or paints again; each must show.
TEST_F(WidgetDrawing, AMoveADepthAFadeAndAColourShowInTheNextFrame) {
  Show(R"({"name": "Group", "components": {"UIWidget": {}}, "children": [
            {"name": "Red", "components": {"UISprite": {"sprite": "white", "size": 100, "color": "#ff0000"}}},
            {"name": "Green", "position": [50, 0, 0], "components": {"UISprite": {"sprite": "white", "size": 100, "color": "#00ff00"}}}]})");
  Shoot();
  // Red covers -50 to 50 and green 0 to 100, so at 25 they overlap. With equal depths the later
  // sibling is on top.
  EXPECT_EQ(Lit(25, 0), "g");
  The<UIWidget>("Red")->SetDepth(1);
  Shoot();
  EXPECT_EQ(Lit(25, 0), "r");
  // Green now spans 250 to 350, so 75, which it alone covered, must turn dark: the old place has
  // to be given up as well as the new one filled.
  Named("Green")->SetLocalPosition({300, 0, 0});
  Shoot();
  EXPECT_EQ(Lit(75, 0), "");
  EXPECT_EQ(Lit(300, 0), "g");
  The<UIWidget>("Group")->SetAlpha(0);
  Shoot();
  EXPECT_EQ(Lit(0, 0), "");
  EXPECT_EQ(Lit(300, 0), "");
  // Restoring the group and recolouring a member fall into one frame, and neither change may
  // swallow the other.
  The<UIWidget>("Group")->SetAlpha(1);
  The<UIWidget>("Red")->SetRgb(Color(0, 0, 1));
  Shoot();
  EXPECT_EQ(Lit(0, 0), "b");
  EXPECT_EQ(Lit(300, 0), "g");
}

// The letters' sheet holds coverage alone, and must draw exactly as white pixels with that alpha would: tinted, blended
// and filtered, when first sent to the card, when patched and when cleared at a new size.
TEST_F(WidgetDrawing, ACoverageTextureDrawsAsWhiteWithThatAlpha) {
  Show(R"({"components": {"UISprite": {"size": [600, 200], "color": "#ff2000", "depth": -1}}},
          {"name": "Coverage", "position": [-100, 0, 0], "components": {"UITexture": {"size": [130, 70], "color": "#40c0ffe0"}}},
          {"name": "Colour", "position": [100, 0, 0], "components": {"UITexture": {"size": [130, 70], "color": "#40c0ffe0"}}})");
  const auto coverage = Resources::Make<CoverageTexture>("coverage", 13, 7);
  const auto colour = Resources::Make<Texture>("colour", Image(13, 7, {255, 255, 255, 0}));
  The<UITexture>("Coverage")->SetTexture(coverage);
  The<UITexture>("Colour")->SetTexture(colour);
  // Writes the same pattern to both textures, as bare values to one and as alpha to the other. The
  // values wrap at 256, for instance 7 * 37 = 259 becomes 3, which gives steep steps between
  // neighbours for the filter to blend.
  const auto paste = [&](int width, int height, int x, int y, int seed) {
    std::vector<std::uint8_t> values;
    Image image(width, height);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        values.push_back(static_cast<std::uint8_t>((column * 37 + row * 91 + seed) % 256));
        image.At(column, row).a = values.back();
      }
    }
    coverage->Paste(values, width, x, y);
    colour->Paste(image, x, y);
  };
  // Compares the two widgets pixel by pixel around their centres at 412 and 612. Each texel is
  // stretched over about ten pixels, so differences in filtering between texels show too.
  const auto expect_same = [&](const char* when) {
    Shoot();
    int differing = 0;
    int covered = 0;
    for (int y = -35; y < 35; ++y) {
      for (int x = -65; x < 65; ++x) {
        differing += m_shot.At(412 + x, 512 + y) != m_shot.At(612 + x, 512 + y);
        // The pixel 90 above the middle is bare backdrop, outside both widgets. More than half of
        // the area must differ from it, or two widgets that draw nothing would pass as equal.
        covered += m_shot.At(412 + x, 512 + y) != m_shot.At(512, 512 + 90);
      }
    }
    EXPECT_EQ(differing, 0) << when;
    EXPECT_GT(covered, 130 * 70 / 2) << when;
  };
  paste(13, 7, 0, 0, 0);
  expect_same("first sent");
  paste(5, 3, 6, 2, 101);
  // Of four columns and two rows, only columns 11 and 12 of row 6 fall within the 13 by 7 texels.
  paste(4, 2, 11, 6, 7);  // partly outside
  expect_same("patched");
  coverage->Clear(9, 5);
  colour->SetPixels(Image(9, 5, {255, 255, 255, 0}));
  paste(9, 5, 0, 0, 50);
  expect_same("cleared at a new size");
}

// The prompts come in a sheet for each kind of controller, and only the one in use is drawn: the others must not be
// held decoded, nor the drawn one once the card has it.
TEST_F(WidgetDrawing, OnlyTheAtlasThatIsDrawnIsDecoded) {
  for (const auto& [name, colour] : {std::pair("fingers", Color32(0, 0, 255)), std::pair("keys", Color32(0, 255, 0))}) {
    WriteContent(fmt::format("atlases/{}.png", name), Image(16, 8, colour).EncodePng());
    // Both sheets hold a sprite of the same name and place, so only the colour tells which one was
    // drawn. The files must be written before the atlases are loaded.
    WriteContent(fmt::format("atlases/{}.json", name),
                 R"({"scale": 1, "sprites": [{"name": "bomb", "rect": [0, 0, 16, 8]}]})");
  }
  const Ref<UIAtlas> fingers = Resources::Load<UIAtlas>("fingers");
  const Ref<UIAtlas> keys = Resources::Load<UIAtlas>("keys");
  fingers->ForwardTo(keys);
  for (const Ref<UIAtlas>& atlas : {fingers, keys}) {
    // The size must be known while no pixels are held, so asking for it may not decode the
    // picture.
    const Ref<Texture> texture = atlas->GetTexture();
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(std::pair(texture->Width(), texture->Height()), std::pair(16, 8));
  }

  Show(R"({"components": {"UISprite": {"atlas": "fingers", "sprite": "bomb", "size": [160, 80]}}})");
  Shoot();
  // The sprite names the blue atlas, but the forwarding makes it draw from the green one.
  EXPECT_EQ(Lit(0, 0), "g");
  EXPECT_FALSE(keys->GetTexture()->HoldsPixels());
  // Forwarding an atlas to itself ends the detour. That alone must not decode it; drawing it does,
  // in the Shoot below.
  fingers->ForwardTo(fingers);
  EXPECT_FALSE(fingers->GetTexture()->HoldsPixels());
  Shoot();
  EXPECT_EQ(Lit(0, 0), "b");
}

}  // namespace
}  // namespace vantora
