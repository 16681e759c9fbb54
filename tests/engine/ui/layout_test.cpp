/*
 * Checks where widgets end up: anchors, tables, tweens, and the wrapping and shrinking of labels.
 * A test builds a scene with Show, changes the screen, the language or a widget, and lets UIStage
 * lay out, either by running frames or by calling UIStage::Layout. Positions are compared in world
 * units with the origin in the middle. UIStage::LayoutCount tells whether a layout really ran,
 * which shows both that an idle scene rests and that a move is noticed.
 */
#include "engine/base/text.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_stage.h"
#include "engine/ui/ui_tween.h"
#include "support/widget_test.h"

namespace vantora {
namespace {

class WidgetLayout : public WidgetTest {
 protected:
  // Expects left, bottom, right and top in world units. The widget's local box goes through its
  // world matrix, so the scale of its parents is included. The layout runs first, so changes made
  // just before are in the result.
  void ExpectBox(std::string_view name, Vec4 expected) {
    UIStage::Layout();
    const UIBox box = The<UIWidget>(name)->LocalBox().Transformed(Named(name)->WorldMatrix());
    const Vec4 actual(box.low, box.high);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 0.05f) << name << ", side " << i;
  }
};

TEST_F(WidgetLayout, AnchorsFollowTheScreenTheParentAndSiblingsInBothOrientations) {
  Screen::SetNativeSize(2048, 1024);
  // Under comes before Corner, which it is anchored to, so the order in the tree cannot be the
  // order of placing.
  Show(R"({"name": "Page", "components": {"UIWidget": {"anchor": "fill 12"}}, "children": [
    {"name": "Under", "components": {"UIWidget": {"size": [40, 20], "anchor": "below 8 x", "anchor_to": "Corner"}}},
    {"name": "Corner", "components": {"UIWidget": {"size": [100, 50], "pivot": "BottomLeft", "anchor": "right 10 top",
                                                   "portrait_anchor": "left 50%+5 right bottom"}}}]})");
  // Half the screen is 1024 by 512, less the margin of 12. Corner then ends at 1012 - 10 = 1002,
  // and Under, centred on Corner's 952, begins 8 below its lower edge of 450. Corner's pivot has
  // no effect on its box.
  ExpectBox("Page", {-1012, -500, 1012, 500});
  ExpectBox("Corner", {902, 450, 1002, 500});
  ExpectBox("Under", {932, 422, 972, 442});

  // 500 by 1000 pixels are laid out as 512 by 1024 units, so the page spans -244 to 244. The left
  // side is the page's middle plus 5, and the width of 100 gives way to the two anchored sides.
  Screen::SetNativeSize(500, 1000);
  ExpectBox("Corner", {5, -500, 244, -450});
}

TEST_F(WidgetLayout, ALayoutScaleKeepsEdgesAndATweenShiftsAnAnchoredWidget) {
  Show(R"({"name": "Page", "components": {"UIWidget": {"anchor": "fill", "portrait_scale": 0.5}}, "children": [
    {"name": "Tab", "components": {"UIWidget": {"size": 100, "anchor": "left top"},
                                   "UITweenPosition": {"enabled": false, "to": [40, 0], "duration": 0.1}}}]})");
  // At half scale the page must be twice as wide inside, 1024 / 0.5 = 2048, to still reach the
  // edges of the screen.
  EXPECT_FLOAT_EQ(The<UIWidget>("Page")->Width(), 2048);
  ExpectBox("Tab", {-512, 462, -462, 512});
  The<UITween>("Tab")->PlayForward();
  RunSeconds(0.2f);
  // The tween adds to the anchored place instead of replacing it. Its 40 units are inside the
  // page, so on the screen they are 20.
  ExpectBox("Tab", {-492, 462, -442, 512});
}

TEST_F(WidgetLayout, ATableClosesUpOverHiddenChildrenAndThenRests) {
  Show(
      R"({"components": {"UIWidget": {"size": 400}, "UITable": {"columns": 1, "gap": 10, "align": "Top"}}, "children": [
    {"name": "A", "components": {"UIWidget": {"size": [100, 50]}}},
    {"name": "B", "components": {"UIWidget": {"size": [0, 30], "anchor": "left 20 right"}}}]})");
  // The table's top is 200. A takes 50 and the gap 10, so B starts at 140; with A hidden it moves
  // up to 200, without leaving a gap. Its sides come from its anchor, -200 + 20 and 200, not from
  // its own width of 0.
  ExpectBox("B", {-180, 110, 200, 140});
  Named("A")->SetActive(false);
  ExpectBox("B", {-180, 170, 200, 200});

  // The first frames may still lay out after the change. From then on a scene in which nothing
  // moves must cause no further layout.
  RunFrames();
  const unsigned layouts = UIStage::LayoutCount();
  RunFrames(10);
  EXPECT_EQ(UIStage::LayoutCount(), layouts);
}

// Most moves in flight are of a widget that nothing else follows, after which the stage skips anchoring. These are
// the moves after which it must not: what anchors, tables and sliders place goes back, and what follows comes along.
TEST_F(WidgetLayout, AMovedWidgetGoesBackWhereItIsPlacedAndTakesAlongWhatFollowsIt) {
  Show(R"({"name": "Pinned", "components": {"UIWidget": {"size": 20, "anchor": "left top"}}},
          {"name": "Free", "components": {"UIWidget": {"size": 20}}},
          {"name": "Follower", "components": {"UIWidget": {"size": 10, "anchor": "below 5 x", "anchor_to": "Free"}}},
          {"name": "Column", "position": [-300, 0, 0], "components": {"UIWidget": {"size": 200}, "UITable": {"columns": 1}},
           "children": [{"name": "Cell", "components": {"UIWidget": {"size": 30}}}]},
          {"name": "Group", "position": [300, 0, 0], "components": {"UIWidget": {}},
           "children": [{"name": "Corner", "components": {"UIWidget": {"size": 10, "anchor": "right top"}}}]},
          {"name": "Volume", "position": [0, -300, 0], "components": {"UIWidget": {"size": [200, 30]}, "UISlider": {"thumb": "Knob", "value": 0.5}},
           "children": [{"name": "Knob", "components": {"UIWidget": {"size": 30}}}]})");
  const Vec3 offset(37, 23, 0);
  // The cases share one scene and are not undone, so Free and Group move twice. Each therefore
  // compares with the place measured just before its own move.
  const std::tuple<std::string_view, std::string_view, bool> cases[] = {
      // moved, looked at, whether that moves along
      {"Free", "Free", true},  {"Free", "Follower", true}, {"Pinned", "Pinned", false}, {"Cell", "Cell", false},
      {"Knob", "Knob", false}, {"Group", "Group", true},   {"Group", "Corner", false},
  };
  const auto world_center = [&](std::string_view name) {
    UIStage::Layout();
    return The<UIWidget>(name)->WorldCenter();
  };
  for (const auto& [moved, looked_at, along] : cases) {
    RunFrames();
    const Vec3 before = world_center(looked_at);
    // Read after the measurement, which itself calls Layout, so that only a layout caused by the
    // move is counted.
    const unsigned layouts = UIStage::LayoutCount();
    Named(moved)->SetLocalPosition(Named(moved)->LocalPosition() + offset);
    RunFrames();
    const Vec3 after = world_center(looked_at);
    EXPECT_GT(UIStage::LayoutCount(), layouts) << moved;
    EXPECT_NEAR(Distance(after, before + (along ? offset : Vec3())), 0, 0.05f) << moved << " moved, " << looked_at;
  }

  // Below a faded widget nothing is gathered, so a second move reaches no member that was moved once and never read.
  const Vec3 corner = world_center("Corner");
  The<UIWidget>("Group")->SetAlpha(0);
  // The two steps cancel out, so the group ends where it began and Corner must be found at its old
  // place when it shows again.
  for (const Vec3 step : {offset, -offset}) {
    Named("Group")->SetLocalPosition(Named("Group")->LocalPosition() + step);
    RunFrames();
  }
  The<UIWidget>("Group")->SetAlpha(1);
  RunFrames();
  EXPECT_NEAR(Distance(world_center("Corner"), corner), 0, 0.05f);
}

TEST_F(WidgetLayout, LabelsShrinkOrWrapToFit) {
  Show(R"({"name": "Line", "components": {"UILabel": {"text": "A rather long caption", "size": [120, 40]}}},
          {"name": "Words", "components": {"UILabel": {"text": "several several several", "size": [150, 0], "overflow": "Wrap"}}},
          {"name": "Kanji", "components": {"UILabel": {"text": "戦戦戦戦戦戦戦", "size": [90, 0], "overflow": "Wrap"}}},
          {"name": "Box", "components": {"UILabel": {"text": "one two three four five six seven", "size": [120, 50], "overflow": "Wrap"}}})");
  // With a fixed size and no wrapping, the caption shrinks to the width of 120 and stays on one
  // line.
  EXPECT_NEAR(The<UILabel>("Line")->PrintedSize().x, 120, 0.1f);
  EXPECT_EQ(The<UILabel>("Line")->LineCount(), 1);
  EXPECT_EQ(The<UILabel>("Words")->LineCount(), 3);
  // A height of 0 grows with the text: three lines of 28 at a distance of 1.2 lines make 28 * (1 +
  // 2 * 1.2) = 28 * 3.4.
  EXPECT_NEAR(The<UILabel>("Words")->Height(), 28 * 3.4f, 0.1f);
  // Three ideographs of 28 take 84 of the 90 units, so seven of them need lines of 3, 3 and 1.
  EXPECT_EQ(The<UILabel>("Kanji")->LineCount(), 3);
  // With width and height both fixed, the text wraps and shrinks until it fits.
  EXPECT_LE(The<UILabel>("Box")->PrintedSize().y, 50.1f);
  EXPECT_GT(The<UILabel>("Box")->LineCount(), 1);
}

TEST_F(WidgetLayout, LinesBreakWhereTheWritingAllowsIt) {
  // Three of these characters fill a line. The character at the first place must share the line of the second.
  const std::tuple<std::string_view, int, int> cases[] = {
      {"戦戦戦戦戦戦。", 6, 5},  // a full stop never starts a line
      {"戦戦戦、戦戦", 3, 2},    // nor does a comma
      {"戦戦「戦戦」", 2, 3},    // an opening bracket stays with what it opens
      {"one two three four", 4, 6},
  };
  std::string labels;
  for (int i = 0; i < std::ssize(cases); ++i) {
    labels += fmt::format(
        R"({}{{"name": "Case {}", "components": {{"UILabel": {{"text": "{}", "size": [90, 0], "overflow": "Wrap"}}}}}})",
        i ? "," : "", i, std::get<0>(cases[i]));
  }
  Show(labels);
  for (int i = 0; i < std::ssize(cases); ++i) {
    const auto& [text, place, beside] = cases[i];
    const auto label = The<UILabel>(fmt::format("Case {}", i));
    // Without this, a text that did not wrap at all would pass the comparison below.
    EXPECT_GT(label->LineCount(), 1) << text;
    EXPECT_NEAR(label->CharacterBox(place)->Center().y, label->CharacterBox(beside)->Center().y, 0.1f) << text;
  }
}

TEST_F(WidgetLayout, LabelsOfASizeGroupShrinkTogether) {
  Show(R"({"name": "Row", "components": {"UIWidget": {"size": [600, 60]}}, "children": [
            {"name": "Short", "components": {"UILabel": {"text": "Follow", "size": [150, 40], "size_group": "row"}}},
            {"name": "Long", "components": {"UILabel": {"text": "Bottom right corner", "size": [150, 40], "size_group": "row"}}},
            {"name": "Wrapped", "components": {"UILabel": {"text": "Tilt", "size": [150, 40], "overflow": "Wrap", "size_group": "row"}}},
            {"name": "Apart", "components": {"UILabel": {"text": "Drag", "size": [150, 40]}}}]})");
  UIStage::Layout();
  // The height of one line is its size.
  const auto size = [&](std::string_view name) { return The<UILabel>(name)->PrintedSize().y; };
  // Long is too wide for 150 at the default size of 28, so it sets the size for the group. Short
  // would fit at 28 but follows, as does the label that wraps; Apart names no group and keeps its
  // size.
  EXPECT_LT(size("Long"), 27);
  EXPECT_NEAR(size("Short"), size("Long"), 0.01f);
  EXPECT_NEAR(size("Wrapped"), size("Long"), 0.01f);
  EXPECT_NEAR(size("Apart"), 28, 0.01f);

  // The group is of what is shown.
  Named("Long")->SetActive(false);
  UIStage::Layout();
  // With the longest member hidden, the others must grow back and not keep the size they once
  // shared.
  EXPECT_NEAR(size("Short"), 28, 0.01f);
  EXPECT_NEAR(size("Wrapped"), 28, 0.01f);
}

TEST_F(WidgetLayout, LinesBreakByTheRulesOfTheLanguage) {
  WriteContent("texts/localization.tsv", "KEY\tEnglish\tKR\tJP\n");
  const std::tuple<std::string, std::string_view, int> cases[] = {
      {"KR", "모은 것은 유지됩니다. 화력을 강화하세요.", 260},
      {"JP", "集めた物は残ります。火力を強化しましょう。", 270},
      {"JP", "火力を強化しましょう。", 150},
  };
  std::string labels;
  for (int i = 0; i < std::ssize(cases); ++i) {
    labels += fmt::format(
        R"({}{{"name": "Case {}", "components": {{"UILabel": {{"text": "{}", "size": [{}, 0], "overflow": "Wrap"}}}}}})",
        i ? "," : "", i, std::get<1>(cases[i]), std::get<2>(cases[i]));
  }
  Show(labels);
  for (int i = 0; i < std::ssize(cases); ++i) {
    const auto& [language, text, width] = cases[i];
    // The language is switched before each label is read, so every text is broken by the rules of
    // its own language.
    UILanguageTable::SetLanguage(language);
    const auto label = The<UILabel>(fmt::format("Case {}", i));
    // CharacterBox counts characters, so the UTF-8 text is turned into code points to use the same
    // places.
    const std::u32string codes = ToCodePoints(text);
    std::vector<std::u32string> lines;
    for (int place = 0; place < std::ssize(codes); ++place) {
      // Rebuilds the lines from the boxes: a character whose centre is more than 1 unit lower than
      // the one before opens a line. Place 0 is tested first, since it has no predecessor and
      // lines must not be empty when the character is added.
      if (place == 0 || label->CharacterBox(place)->Center().y < label->CharacterBox(place - 1)->Center().y - 1) {
        lines.emplace_back();
      }
      lines.back() += codes[place];
    }
    // Ends the test here if nothing wrapped, because the checks below would then say nothing about
    // breaking.
    ASSERT_GT(lines.size(), 1u) << text;
    for (std::size_t line = 1; line < lines.size(); ++line) {
      // Korean words stay whole, and a small kana never opens a line.
      if (language == "KR") {
        // A break between words leaves the space at the end of the upper line. Any other last
        // character there means that a word was split.
        EXPECT_EQ(lines[line - 1].back(), U' ') << text << ", line " << line;
      }
      EXPECT_EQ(std::u32string_view(U"ゃゅょっー").find(lines[line].front()), std::u32string_view::npos) << text;
    }
    // The last line holds more than one syllable and its full stop.
    EXPECT_GT(lines.back().size(), 2u) << text;
  }
}

TEST_F(WidgetLayout, TweensRunInRealTimeEndExactlyAndReplay) {
  Show(
      R"({"name": "Fade", "components": {"UIWidget": {}, "UITweenAlpha": {"from": 0.7, "to": 0, "duration": 0.5, "replay": true}}})");
  int ends = 0;
  The<UITween>("Fade")->on_finished.Listen(nullptr, [&] { ++ends; });
  // With the game's clock stopped, the tween must still run.
  Clock::SetScale(0);
  RunSeconds(1);
  // Compared exactly, since the end must be the given value and not a last step close to it. The
  // second run is twice the duration, and the end is still reported once.
  EXPECT_EQ(The<UIWidget>("Fade")->Alpha(), 0);
  EXPECT_EQ(ends, 1);
  Named("Fade")->SetActive(false);
  Named("Fade")->SetActive(true);
  // Replay puts the start value back as soon as the object is active again, before any frame runs.
  EXPECT_EQ(The<UIWidget>("Fade")->Alpha(), 0.7f);
}

TEST_F(WidgetLayout, ContentChecksNameWiringMistakes) {
  const auto root = Spawn(R"({"children": [{"components": {"UISprite": {"sprite": "nope", "anchor": "lefty 3"}}},
                                           {"components": {"UIPushButton": {}}}]})");
  // Two mistakes are in the first child, an unknown sprite and an anchor that cannot be read. The
  // third is the push button that stands alone on its object.
  EXPECT_EQ(CheckContent({root}).size(), 3u);
}

}  // namespace
}  // namespace vantora
