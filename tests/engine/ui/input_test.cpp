/*
 * Feeds pointer, touch, key and gamepad input to widget scenes and checks which widgets react.
 * Scenes are mostly made of JSON from Button, whose clicks Record gathers by name in m_clicks, so
 * one string shows which buttons were clicked and in what order. Input is set as shared state and
 * takes effect when frames run, so a press is followed by RunFrames or RunSeconds before its
 * result is read. Selection requests wait for a frame in the same way.
 */
#include <fmt/core.h>

#include "engine/input/input.h"
#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_gamepad_binding.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_key_nav_entry.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_scroll_centring.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_text_input.h"
#include "support/widget_test.h"

namespace vantora {
namespace {

// Makes the JSON of a button of 80 by 80 centred on place. The doubled braces are literal ones for
// fmt. The navigation text is pasted between the braces of UIKeyNavEntry, so it must be bare
// members, such as "onUp": "B", without braces of its own.
std::string Button(std::string_view name, Vec2 place, std::string_view navigation = "", bool active = true) {
  return fmt::format(R"({{"name": "{}", "position": [{}, {}, 0], "active": {}, "components": {{
      "UISprite": {{"size": 80}}, "UIPushButton": {{}}, "UIKeyNavEntry": {{{}}},
      "UIGamepadBinding": {{"keyCode": 95, "action": "ClickSelected"}}}}}})",
                     name, place.x, place.y, active, navigation);
}

class WidgetInput : public WidgetTest {
 protected:
  /// From now on, the names of the buttons that are clicked go into `m_clicks`.
  void Record() {
    // Inactive buttons are included, so a click that wrongly reaches a hidden one is noticed.
    // Buttons made after this call are not heard, so call it after Show.
    for (UIPushButton* button : m_root->GetAllInTree<UIPushButton>(Inactive::kInclude)) {
      button->on_click.Listen(nullptr, [this, button] { m_clicks += button->Name(); });
    }
  }
  void PressAccept() {
    // The flag is static and outlives the frame and the test, so it is cleared again once the
    // frames have seen it.
    UIGamepadBinding::s_A_key_down = true;
    RunFrames();
    UIGamepadBinding::ClearKeys();
  }
  // Returns the name of what is selected after the key took effect. Something must be selected, or
  // there is no name to read.
  std::string Steer(int key) {
    UIKeyNavEntry::NavigationKeyDown(key);
    RunFrames();
    return UIInputCamera::selectedObjectQyr()->Name();
  }

  std::string m_clicks;
};

TEST_F(WidgetInput, ADisabledOrCoveredButtonIsClickedNeitherByPointerNorByKey) {
  Show(Button("A", {0, 0}, R"("startsSelected": true)") +
       R"(, {"name": "Backdrop", "active": false, "components": {"UIWidget": {"anchor": "fill", "solid": true}}})");
  Record();
  // Tries the pointer first and the accept key second, so "AA" means that both got through. The
  // exchange empties the record for the next attempt and also returns clicks made since the last
  // one.
  const auto attempt = [&] {
    Click("A");
    PressAccept();
    return std::exchange(m_clicks, "");
  };
  EXPECT_EQ(attempt(), "AA");

  Named("Backdrop")->SetActive(true);
  EXPECT_EQ(attempt(), "");
  // A solid widget that is fully transparent no longer covers what lies under it.
  The<UIWidget>("Backdrop")->SetAlpha(0);
  EXPECT_EQ(attempt(), "AA");

  // The button is disabled while hidden, so its tint has to be right when it appears, not only
  // when it is switched in view.
  Named("A")->SetActive(false);
  The<UIPushButton>("A")->SetEnabled(false);
  Named("A")->SetActive(true);
  EXPECT_EQ(The<UIWidget>("A")->GetColor(), The<UIPushButton>("A")->disabled_tint);
  // A click sent straight to the object must be refused as well. It would turn up in the attempt
  // below, which returns the whole record.
  Named("A")->Send("OnClick");
  EXPECT_EQ(attempt(), "");
}

TEST_F(WidgetInput, ADeliberateButtonTakesAClickOrKeyOnlyAfterAPauseSinceItAppeared) {
  Show(Button("A", {0, 0}, R"("startsSelected": true)"));
  UIPushButton& button = *The<UIPushButton>("A");
  button.deliberate = true;
  Record();
  RunFrames();
  const auto click_after = [&](float pause) {
    RunSeconds(pause);
    Click("A");
    return std::exchange(m_clicks, "");
  };
  const auto accept_after = [&](float pause) {
    RunSeconds(pause);
    // The press arrives as the Return key and as the accept flag in the same frames, and must
    // still give one click.
    InputFeed::SetKey(Key::Return, true);
    UIGamepadBinding::s_A_key_down = true;
    RunFrames();
    InputFeed::SetKey(Key::Return, false);
    RunFrames();
    return std::exchange(m_clicks, "");
  };

  // A refused click starts the wait again: after 0.5 seconds and another full second the button
  // still refuses, and it takes a press only after 1.6 seconds of rest.
  EXPECT_EQ(click_after(0.5f), "");
  EXPECT_EQ(click_after(1), "");
  EXPECT_EQ(accept_after(1.6f), "A");
  EXPECT_EQ(click_after(1.6f), "A");

  // Covered and shown again, as by a page over it, it waits again.
  RunSeconds(1.6f);
  // The button had rested long enough here, so without MarkShown the click after 0.5 seconds would
  // be taken.
  button.MarkShown();
  EXPECT_EQ(click_after(0.5f), "");
  EXPECT_EQ(click_after(1.6f), "A");

  button.HoldClicks(true);
  // While held, a button refuses even after the full rest. That refusal also counts, so the rest
  // is given again after the release.
  EXPECT_EQ(accept_after(1.6f), "");
  button.HoldClicks(false);
  EXPECT_EQ(click_after(1.6f), "A");
}

// A refused press must show, or the game looks frozen: the button says to wait until a press would be taken, and
// each press that it refuses meanwhile puts that off again.
TEST_F(WidgetInput, ARefusedPressShowsThatTheButtonIsNotReadyUntilItIs) {
  Show(Button("A", {0, 0}, R"("startsSelected": true)") +
       R"(, {"name": "Not ready", "active": false, "components": {"UIWidget": {"size": 10}}})");
  UIPushButton& button = *The<UIPushButton>("A");
  button.deliberate = true;
  button.not_ready_mark = Named("Not ready");
  Record();
  const auto shows_not_ready = [&] { return Named("Not ready")->IsActiveSelf(); };

  RunSeconds(0.5f);
  // Waiting alone shows nothing; only a press that is refused brings up the mark.
  EXPECT_FALSE(shows_not_ready());
  Click("A");
  EXPECT_TRUE(shows_not_ready());
  RunSeconds(1);
  Click("A");
  RunSeconds(1);
  // Two seconds have passed since the first refused press but only one since the second, so the
  // mark stays. With 0.6 more the rest is complete and it goes.
  EXPECT_TRUE(shows_not_ready());
  RunSeconds(0.6f);
  EXPECT_FALSE(shows_not_ready());
  Click("A");
  EXPECT_EQ(m_clicks, "A");
  EXPECT_FALSE(shows_not_ready());

  // Held by its page, it is not ready either, however long the rest.
  button.HoldClicks(true);
  RunSeconds(1.6f);
  Click("A");
  RunSeconds(1.6f);
  EXPECT_TRUE(shows_not_ready());
  button.HoldClicks(false);
  // The last refusal was 1.6 seconds ago, so only the hold kept the mark up and a few frames are
  // enough to remove it.
  RunFrames();
  EXPECT_FALSE(shows_not_ready());
  EXPECT_EQ(m_clicks, "A");
}

TEST_F(WidgetInput, AClickNeedsReleaseOnTheButtonAndIsSkippedAfterClearing) {
  Show(Button("A", {0, 0}) + "," + Button("B", {200, 0}));
  Record();
  // The press starts on A and is released on B, which clicks neither. A must also be back at its
  // full scale.
  Drag({0, 0}, {200, 0}, 3);
  EXPECT_EQ(Named("A")->LocalScale(), kOne);
  // The click that follows the clearing is dropped, and the frames after it let that pass before
  // the touches begin.
  UIInputCamera::ClearInput();
  Click("A");
  EXPECT_EQ(m_clicks, "");

  RunFrames(3);
  int finger = 0;
  // The touch is read inside the callback, while the press of B is being handled. Finger 7 lies at
  // 512 + 200 = 712, on B.
  The<UIPushButton>("B")->on_press.Listen(nullptr, [&] { finger = UIInputCamera::CurrentTouchId(); });
  InputFeed::SetTouch(3, {512, 512});
  InputFeed::SetTouch(7, {712, 512});
  RunFrames();
  InputFeed::LiftTouch(3);
  InputFeed::LiftTouch(7);
  RunFrames();
  EXPECT_EQ(m_clicks, "AB");
  EXPECT_EQ(finger, 7);
}

TEST_F(WidgetInput, ArrowsFindNeighboursByPlaceAndSkipHiddenOnes) {
  // The ring of two hidden buttons would be followed forever by a search that does not remember
  // where it has been.
  Show(Button("A", {0, 0}, R"("startsSelected": true, "onUp": "Hidden", "onLeft": "Ring1")") + "," +
       Button("Hidden", {0, 100}, R"("onUp": "Far")", false) + "," +
       Button("Far", {400, 400}, R"("constraint": "Explicit")") + "," +
       Button("Ring1", {0, 0}, R"("onLeft": "Ring2")", false) + "," +
       Button("Ring2", {0, 0}, R"("onLeft": "Ring1")", false) + "," + Button("Aslant", {120, 100}) + "," +
       Button("Level", {200, 0}) + "," + Button("Stranger", {100, 0}, R"("group": 1)"));
  EXPECT_EQ(Steer(UIKeyNavEntry::kLeftArrow), "A") << "a ring of hidden neighbours leads nowhere";
  // Aslant is nearer, about 156 away against 200, but off the line. Stranger is nearest of all but
  // belongs to another group.
  EXPECT_EQ(Steer(UIKeyNavEntry::kRightArrow), "Level");
  EXPECT_EQ(Steer(UIKeyNavEntry::kLeftArrow), "A");
  // Up names a hidden button, so the search goes on with that button's own onUp, which leads to
  // Far.
  EXPECT_EQ(Steer(UIKeyNavEntry::kUpArrow), "Far");
  // Far is Explicit and names no neighbour, so buttons that lie below it are not considered.
  EXPECT_EQ(Steer(UIKeyNavEntry::kDownArrow), "Far");
}

TEST_F(WidgetInput, TheLastRequestOfAFrameWinsAndTheBlinkIsUndone) {
  Show(Button("A", {0, 0}, R"("startsSelected": true)") + "," + Button("B", {100, 0}) + "," + Button("C", {200, 0}));
  RunFrames(24);
  UIInputCamera::BlinkSelectedButton();
  // The blink has changed the widget's own colour, which must be white again once the selection
  // moves on.
  EXPECT_NEAR(The<UIWidget>("A")->GetColor().g, 0, 0.01f) << "pure red at the half second";

  UIInputCamera::SetSelectionQyr(nullptr);
  Named("B")->Send("OnSelectQyr");
  Named("C")->Send("OnSelectQyr");
  // Requests only take effect in the next frame, so until then the old selection holds, even after
  // the request for none.
  EXPECT_EQ(UIInputCamera::selectedObjectQyr(), Named("A"));
  RunFrames();
  EXPECT_EQ(UIInputCamera::selectedObjectQyr(), Named("C"));
  EXPECT_EQ(The<UIWidget>("A")->GetColor(), kWhite);
}

TEST_F(WidgetInput, TogglesKeepOneOfAGroupOnAndSlidersFollowThePointer) {
  Show(R"({"name": "A", "components": {"UIWidget": {"size": 50}, "UICheckToggle": {"group": 1, "on": true}}},
          {"name": "B", "position": [100, 0, 0], "components": {"UIWidget": {"size": 50}, "UICheckToggle": {"group": 1}}},
          {"name": "Volume", "position": [0, 200, 0], "components": {"UIWidget": {"size": [200, 30]}, "UISlider": {"thumb": "Knob"}},
           "children": [{"name": "Knob", "components": {"UIWidget": {"size": 30}}}]})");
  Click("B");
  // The second click hits a toggle that is already on. It must stay on, or the group would have
  // none.
  Click("B");
  EXPECT_FALSE(The<UICheckToggle>("A")->IsOn());
  EXPECT_TRUE(The<UICheckToggle>("B")->IsOn());

  // The bar spans -100 to 100, so 50 gives (50 + 100) / 200 = 0.75. The pointer ends 100 units
  // above the bar: once grabbed, the slider follows x alone.
  Drag({-90, 200}, {50, 300}, 4);
  EXPECT_FLOAT_EQ(The<UISlider>("Volume")->Value(), 0.75f);
  EXPECT_NEAR(Named("Knob")->Position().x, 50, 0.1f);
}

TEST_F(WidgetInput, DraggingAListScrollsItWithoutClickingAndItSpringsBack) {
  std::string rows;
  for (const char* name : {"A", "B", "C", "D", "E"}) rows += (rows.empty() ? "" : ",") + Button(name, {0, 0});
  Show(
      R"({"name": "List", "components": {"UIClipPanel": {"size": [100, 200], "anchor": "center", "clipping": "SoftClip"},
                                          "UIScrollView": {}, "UITable": {"columns": 1, "align": "Top"}}, "children": [)" +
      rows + "]}");
  Record();
  // Five rows of 80 start at the panel's top, 100, so D lies between -140 and -220 while the panel
  // ends at -100.
  Click("D");
  EXPECT_EQ(m_clicks, "") << "it is clipped away";
  // The list is 400 high in a window of 200, so it can scroll by 200. The drag goes 500 and the
  // list springs back until E rests on the lower edge, at -100 + 40 = -60.
  Drag({0, -50}, {0, 450}, 10);
  RunSeconds(2);
  EXPECT_NEAR(Named("E")->Position().y, -60, 0.6f);
  // The contents move, but the window that clips them stays in the middle.
  EXPECT_NEAR(The<UIClipPanel>("List")->WorldCenter().y, 0, 0.01f);
  Click("D");
  EXPECT_EQ(m_clicks, "D");

  // Selecting a row outside the window scrolls it into view: A returns to 100 - 40 = 60.
  Named("A")->Send("OnSelectQyr");
  RunSeconds(1);
  EXPECT_NEAR(Named("A")->Position().y, 60, 0.1f);
}

TEST_F(WidgetInput, ACarouselSettlesOnAChildAfterADragAndJumpsOnRequest) {
  Show(
      R"({"name": "Reel", "components": {"UIClipPanel": {"size": [200, 100], "clipping": "SoftClip"}, "UIScrollView": {"movement": "Horizontal"}},
           "children": [{"name": "Items", "components": {"UIGrid": {"cell": 200}, "UIScrollCentring": {}}, "children": [)" +
      Button("A", {0, 0}) + "," + Button("B", {0, 0}) + "," + Button("C", {0, 0}) + "]}]}");
  const auto centring = The<UIScrollCentring>("Items");
  // The jump is complete at once; no frame runs before the position is read.
  centring->CenterOnJumpTo(Named("A"));
  EXPECT_NEAR(Named("A")->Position().x, 0, 0.01f);

  // 30 units in 60 steps is slow, and A is still the nearest, so the reel returns to it.
  Drag({0, 0}, {-30, 0}, 60);
  EXPECT_EQ(centring->CenteredObject(), Named("A"));
  RunSeconds(1);
  // 15 units a step is a flick. It moves on to B although 60 is less than half of a cell of 200.
  Drag({0, 0}, {-60, 0}, 4);
  EXPECT_EQ(centring->CenteredObject(), Named("B")) << "a flick moves on";
  RunSeconds(2);
  EXPECT_NEAR(Named("B")->Position().x, 0, 0.01f);
}

TEST_F(WidgetInput, TypingEditsWholeCharactersAndReturnDoesNotReachButtons) {
  Show(
      Button("A", {0, 200}, R"("startsSelected": true)") +
      R"(, {"name": "Name", "components": {"UILabel": {"size": [300, 50]}, "UITextInput": {"label": ".", "max_length": 3}}})");
  Record();
  const auto input = The<UITextInput>("Name");
  Click("Name");
  // Four characters are typed and three are kept. The limit counts characters, not bytes: the
  // three take 1 + 2 + 3 = 6 bytes in UTF-8, and Backspace removes all three bytes of the last
  // one.
  InputFeed::Type("aЖ戦x");
  RunFrames();
  EXPECT_EQ(input->Text(), "aЖ戦");
  InputFeed::SetKey(Key::Backspace, true);
  RunFrames();
  EXPECT_EQ(input->Text(), "aЖ");

  // A is selected and would take the accept press. While the field has the focus, the press only
  // ends the typing.
  InputFeed::SetKey(Key::Return, true);
  UIGamepadBinding::s_A_key_down = true;
  RunFrames(2);
  EXPECT_FALSE(input->HasFocus());
  EXPECT_EQ(m_clicks, "");
}

}  // namespace
}  // namespace vantora
