/*
 * Builds a whole main menu from JSON, with its map, difficulty panels, page stack, result page and
 * music, and plays it through clicks, drags, keys and direct calls. OpenMenu starts it fresh,
 * while ReturnFrom first records a played event and a finish reason, so that the menu opens as it
 * does after a mission. The tests then follow selection, page changes, payments and unlocks across
 * frames. State such as the event rows, m_with_ladders and the collected coins must be set before
 * the menu opens, because it is used while the menu is being built.
 */
#include "engine/audio/sound_source.h"
#include "engine/input/input.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/world/scene.h"
#include "game/core/globals.h"
#include "game/core/gui_settings.h"
#include "game/core/missions.h"
#include "game/hud/gui_victory.h"
#include "game/menus/gui_event_details.h"
#include "game/menus/gui_events.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_menu_page.h"
#include "game/menus/gui_mission_item.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"
#include "support/short_campaign_test.h"

namespace vantora {
namespace {

using enum eGuiMenuPageType;
using enum GameFinishedReason;
using namespace std::chrono_literals;

class MainMenu : public ShortCampaignTest {
 protected:
  // The object is named after its page type, so tests find it by that name. The result ends in a
  // comma, and so must any fields passed in, as page_type follows them.
  static std::string Page(std::string_view type, std::string_view fields = "") {
    return fmt::format(
        R"({{"name": "{0}", "active": false, "components": {{"GuiMenuPage": {{{1} "page_type": "{0}"}}}}}},)", type,
        fields);
  }
  // active is pasted in as bare JSON, so it must be "true" or "false". Items 1 to 3 are later
  // found under event ids such as B2_1_D1, as the menu renames them.
  static std::string Item(std::string_view name, int x, std::string_view active = "true") {
    return fmt::format(R"({{"name": "{}", "active": {}, "position": [{}, 300, 0], "components": {{
        "UIWidget": {{"size": 60}}, "UIPushButton": {{}},
        "UICheckToggle": {{"group": 1, "on_checked": ":GuiMissionItem.OnSelected", "on_unchecked": ":GuiMissionItem.OnDeselected"}},
        "GuiMissionItem": {{"mission_ui_sprite": "Island", "mission_locked_ui_root": "Lock"}}}},
        "children": [{{"name": "Island", "components": {{"UISprite": {{}}}}}}, {{"name": "Lock", "components": {{"UISprite": {{}}}}}}]}},)",
                       name, active, x);
  }
  /// A reward ladder of three steps named after its owner, with a claim button each.
  static std::string Ladder(std::string_view owner) {
    // Step and button names carry the owner, as in "Easy 1 claim", so that the ladders of several
    // panels in one menu can be told apart.
    std::string steps;
    for (const char* step : {"1", "2", "3"}) {
      steps +=
          fmt::format(R"({}{{"name": "{} {}", "components": {{"GuiReward": {{"claim_reward_button": "{} {} claim"}}}},
          "children": [{{"name": "{} {} claim"}}]}})",
                      steps.empty() ? "" : ",", owner, step, owner, step, owner, step);
    }
    return fmt::format(
        R"({{"name": "{0} ladder", "components": {{"GuiRewardsPackage": {{"gui_rewards_list": ["{0} 1", "{0} 2", "{0} 3"]}}}},
        "children": [{1}]}})",
        owner, steps);
  }
  // Depends on m_with_ladders, so that flag must be set before OpenMenu; changing it later has no
  // effect on a menu already built.
  std::string Panel(std::string_view name) const {
    if (!m_with_ladders) {
      return fmt::format(
          R"({{"name": "{}", "components": {{"UIWidget": {{"size": 200}}, "GuiEventDetails": {{"event_panel": true}}}}}})",
          name);
    }
    return fmt::format(R"({{"name": "{0}", "components": {{"UIWidget": {{"size": 200}},
        "GuiEventDetails": {{"event_panel": true, "show_max_progress": true, "gui_rewards_package": "{0} ladder"}}}},
        "children": [{1}]}})",
                       name, Ladder(name));
  }

  static std::string Music(std::string_view name) {
    return fmt::format(R"({{"name": "{}", "components": {{"SoundSource": {{"play_automatically": false}}}}}})", name);
  }

  /// `frames` after the first six.
  void OpenMenu(int frames = 4) {
    // Starting a mission changes scene, so empty versions of the loading screen and of the
    // mission's own scene must exist.
    WriteContent("scenes/Vantora_2_x_Loading_Screen.json", R"({"objects": []})");
    WriteContent("scenes/" + std::string(Missions::GetMissionInfo(MissionId::BERLIN_2)->scene_filename) + ".json",
                 R"({"objects": []})");
    // Live and Side are inactive templates from which the items of downloaded events are made.
    // Each panel is as wide as the grid cell and the clip area, 200, so one difficulty shows at a
    // time and a drag moves to its neighbour.
    Show(
        Page("GMP_SETTINGS") + Page("GMP_RANK_LEVEL_UP") + Page("GMP_ABOUT", R"("pop_up": true,)") +
            Page("GMP_CREDITS", R"("remove_from_stack": true, "next_page_type": "GMP_SETTINGS",)") + R"(
      {"name": "Map", "components": {"GuiMenuPage": {"page_type": "GMP_MAIN_MENU"}, "GuiEvents": {
         "mission_item_template": "Live", "mission_item_static_template": "Side", "gui_events_scroll_center": "Panels",
         "gui_event_details_1": "Easy", "gui_event_details_2": "Medium", "gui_event_details_3": "Hard"}},
       "children": [)" +
            Item("1", 0) + Item("2", 100) + Item("3", 200) + Item("Live", -100, "false") + Item("Side", 0, "false") +
            R"(
         {"components": {"UIClipPanel": {"size": 200, "clipping": "SoftClip"}, "UIScrollView": {"movement": "Horizontal"}}, "children": [
           {"name": "Panels", "components": {"UIGrid": {"cell": 200}, "UIScrollCentring": {}},
            "children": [)" +
            Panel("Easy") + "," + Panel("Medium") + "," + Panel("Hard") + R"(]}]},
         {"name": "Info", "children": [{"components": {"GuiMissionInfoPage": {"mission_number_label": "Needed"}},
                                        "children": [{"children": [)" +
            Label("Needed") + R"(]}]}]},
         {"name": "Play", "position": [0, -300, 0], "components": {"UISprite": {"size": 80}, "UIPushButton": {}, "UIKeyNavEntry": {},
          "UIGamepadBinding": {"keyCode": 95, "action": "ClickSelected"}, "GuiMenuButton": {"activate_page_type": "GMP_SPECIAL_LOAD_MISSION"}}}]},
      {"name": "Result", "active": false, "components": {
         "GuiMenuPage": {"page_type": "GMP_EVENT_VICTORY", "remove_from_stack": true},
         "GuiVictory": {"money_earned_label": "Coins", "score_delta_label": "Better", "progress_delta_label": "Further")" +
            std::string(m_with_ladders ? R"(, "gui_event_details": "Result panel")" : "") + R"(}},
       "children": [)" +
            Label("Coins") + "," + Label("Better") + "," + Label("Further") +
            (m_with_ladders
                 ? R"(, {"name": "Result panel", "components": {"GuiEventDetails": {"gui_rewards_package": "Result ladder"}},
                                   "children": [)" +
                       Ladder("Result") + "]}"
                 : std::string()) +
            "]}," + Music("Menu") + "," + Music("Won") + "," + Music("Lost"),
        R"("GuiMainMenu": {"m_next_button_on_map": "Play", "gui_event_victory": "Result", "m_gui_mission_items": ["1", "2", "3"],
            "main_menu_music": "Menu", "victory_music": "Won", "game_over_music": "Lost"})");
    RunFrames(frames);
  }
  void ReturnFrom(Ref<AchievementEx> event, GameFinishedReason reason) {
    // Both values go in before OpenMenu, which decides from them on opening whether to show the
    // result page and which music to play.
    GuiVictory::s_played_event_ptr = event;
    globals::s_game_finished_reason = reason;
    OpenMenu();
  }
  void PressReturn() {
    // The key is released again after frames have run, so that the next call counts as a new press
    // and not as a key still held.
    InputFeed::SetKey(Key::Return, true);
    RunFrames();
    InputFeed::SetKey(Key::Return, false);
    RunFrames();
  }
  bool m_with_ladders = false;  ///< Reward ladders on the map's panels and on the result page.

  static std::string Selected() { return Achievements::s_event_playing->GetIdentifier(); }
  // Returns the page that is active afterwards, which need not be the one asked for: a special
  // type or a page that does not exist gives another.
  static eGuiMenuPageType Go(eGuiMenuPageType type) {
    GuiMainMenu::ActivateMenuPage(type);
    return GuiMenuPage::s_active_page_type;
  }
};

TEST_F(MainMenu, AFreshProfileStartsTheFirstMissionWithReturn) {
  OpenMenu();
  EXPECT_EQ(GuiMenuPage::s_active_page_type, GMP_MAIN_MENU);
  EXPECT_EQ(Selected(), "B2_1_D1");
  PressReturn();
  // The scene change is not complete when PressReturn comes back, so two more frames run before
  // the scene name is read.
  RunFrames(2);
  EXPECT_EQ(Scenes::CurrentName(), "Vantora_2_x_Loading_Screen");
  EXPECT_EQ(Missions::s_mission_part, 1);
}

TEST_F(MainMenu, ALockedMissionSaysWhyAndCannotBeStarted) {
  OpenMenu();
  // A locked mission can be selected, which is how the player learns what it needs: "#2", the
  // mission to finish first. Its picture is greyed, and selection raises its depth from 10 to 20.
  Click("B2_3_D1");
  EXPECT_EQ(Selected(), "B2_3_D1");
  EXPECT_EQ(The<GuiMissionItem>("B2_3_D1")->mission_ui_sprite->GetColor(), Color::Grey(0.53f));
  EXPECT_TRUE(Named("Needed")->IsActive());
  EXPECT_EQ(The<UILabel>("Needed")->Text(), "#2");
  EXPECT_EQ(The<UIWidget>("B2_3_D1")->Depth(), 20);
  EXPECT_EQ(The<UIWidget>("B2_1_D1")->Depth(), 10);

  // Both ways of starting are tried; the menu still being loaded shows that neither left it.
  Click("Play");
  PressReturn();
  EXPECT_TRUE(Missions::s_main_menu_loaded);
  Click("B2_1_D1");
  EXPECT_FALSE(Named("Info")->IsActive());
}

TEST_F(MainMenu, DifficultiesChangeByArrowAndByDragging) {
  OpenMenu();
  // The plain arrow stops at the first difficulty instead of wrapping round to the last.
  GuiEvents::s_instance->OnSelectPrevDifficulty();
  EXPECT_EQ(Selected(), "B2_1_D1");
  // 150 of the 200 unit panel width is past the middle, so the scroll view settles on the second
  // difficulty. That one is still locked, which disables Play.
  Drag({0, 0}, {-150, 0}, 40);
  RunFrames();
  EXPECT_EQ(Selected(), "B2_1_D2");
  EXPECT_FALSE(GuiMainMenu::s_instance->IsNextButtonOnMapEnabled());
  // The cycled arrow does wrap: D2 to D3, then D3 to D1.
  GuiEvents::s_instance->OnSelectNextDifficultyCycled();
  GuiEvents::s_instance->OnSelectNextDifficultyCycled();
  RunFrames();
  EXPECT_EQ(Selected(), "B2_1_D1");
}

TEST_F(MainMenu, ADownloadRebuildsTheMapAndKeepsTheSelection) {
  OpenMenu();
  Click("B2_2_D1");
  EventManager::eventsToShow = {Row("Raid", 1, ""), Row("Storm", 1, "")};
  // Added to the list rather than assigned, because the campaign's own missions are in it and the
  // test still selects them.
  MissionManager::eventsToShow.push_back(Row("Extra", 2, ""));
  // The second, identical download must replace the items made by the first. Raid, Storm and Extra
  // make three children, where piling up would give six.
  for (int download = 0; download < 2; ++download) {
    EventManager::OnEventsReloaded(true);
    RunFrames(3);
  }
  EXPECT_EQ(Selected(), "B2_2_D1");
  EXPECT_EQ(Named("_Dynamic_Event_Items_Root")->ChildCount(), 3);
  EXPECT_EQ(Named("Storm_D1")->Position(), Vec3(-800, 450, 0));
  EXPECT_EQ(Named("Extra_D1")->Position(), Vec3(20, 430, 0));

  // The map is rebuilt a frame or more after a download comes; what was chosen meanwhile stays chosen.
  EventManager::OnEventsReloaded(true);
  // Chosen between the download and the rebuild: the rebuild must keep this selection, not go back
  // to the B2_2_D1 that was current before.
  GuiEvents::s_instance->SelectEvent("B2_1_D1");
  RunFrames(3);
  EXPECT_EQ(Selected(), "B2_1_D1");
}

TEST_F(MainMenu, ARedrawBeforeAnyClickAndAnEmptyItemListAreHarmless) {
  OpenMenu();
  // A panel without an event has to survive a redraw, and the redraw must not disable Play.
  The<GuiEventDetails>("Easy")->SetAchievement(nullptr);
  GuiEvents::UpdateGuiAllStatic();
  EXPECT_TRUE(GuiMainMenu::s_instance->IsNextButtonOnMapEnabled());

  // An index past the end gives the last item. With an empty list there is no last item either, so
  // the answer is null even for 0.
  EXPECT_EQ(GuiMainMenu::s_instance->GetGuiMissionItem(99), The<GuiMissionItem>("B2_3_D1"));
  GuiMainMenu::s_instance->m_gui_mission_items.clear();
  EXPECT_FALSE(GuiMainMenu::s_instance->GetGuiMissionItem(0));
}

TEST_F(MainMenu, BackRetracesTheStack) {
  OpenMenu();
  // Back on the bottom page stays there, so the stack never runs empty.
  EXPECT_EQ(Go(GMP_SPECIAL_BACK), GMP_MAIN_MENU);
  EXPECT_EQ(Go(GMP_DEBUG), GMP_MAIN_MENU) << "there is no such page";
  // Credits is marked remove_from_stack and names Settings as its next page. Going on from it
  // leaves only the map below Settings, which is where the last Back of this test arrives.
  Go(GMP_CREDITS);
  EXPECT_EQ(Go(GMP_SPECIAL_NEXT), GMP_SETTINGS);
  EXPECT_FALSE(Named("GMP_CREDITS")->IsActive());
  Go(GMP_ABOUT);
  // About is a pop-up, so the pages beneath it stay visible.
  EXPECT_TRUE(Named("GMP_SETTINGS")->IsActive() && Named("Map")->IsActive());
  EXPECT_EQ(Go(GMP_SPECIAL_BACK), GMP_SETTINGS);
  EXPECT_FALSE(Named("GMP_ABOUT")->IsActive());
  EXPECT_EQ(Go(GMP_SPECIAL_BACK), GMP_MAIN_MENU);
}

TEST_F(MainMenu, AVictoryIsCountedUpDoubledAndUnlocksTheNextMission) {
  // The collected amounts and both scores are set first because the result page works from them:
  // 1000 - 800 gives "+200". No progress was gained, so that label stays hidden.
  PlayerInventory::s_game_collected_coins = 150;
  PlayerInventory::s_game_collected_gems = 20;
  globals::s_player_score = 1000;
  GuiVictory::s_last_high_score = 800;
  ReturnFrom(EventNamed("B2_1_D1"), GFR_ARCADE_VICTORY);
  EXPECT_EQ(The<UILabel>("Better")->Text(), "+200");
  EXPECT_FALSE(Named("Further")->IsActive());
  RunSeconds(2.2f);
  EXPECT_EQ(The<UILabel>("Coins")->Text(), "150");

  // Read before the video ends, so the check below sees just the extra 20 gems, equal to those
  // collected.
  const int gems = PlayerInventory::GetGems();
  The<GuiVictory>("Result")->OnVideoAdClosedCallBack(QyrAdsShowResult::Finished);
  RunSeconds(2.2f);
  EXPECT_EQ(The<UILabel>("Coins")->Text(), "300");
  EXPECT_EQ(PlayerInventory::GetGems(), gems + 20);

  // Leaving the result page selects the newly unlocked mission, whose lock fades out: about half
  // visible after one second, gone by 2.2 s.
  Go(GMP_MAIN_MENU);
  RunSeconds(1);
  EXPECT_EQ(Selected(), "B2_2_D1");
  const Ref<Object> lock = The<GuiMissionItem>("B2_2_D1")->mission_locked_ui_root;
  EXPECT_NEAR(lock->Get<UIWidget>()->Alpha(), 0.5f, 0.05f);
  RunSeconds(1.2f);
  // Asked for a second time, the unlock effect must not bring the lock back.
  GuiMainMenu::s_instance->SelectUnlockedMissionWithEffects();
  RunFrames(3);
  EXPECT_FALSE(lock->IsActive()) << "the effect plays once";
}

TEST_F(MainMenu, RewardsPaidOnTheResultPageAreNoLongerOfferedOnTheMapBehindIt) {
  m_with_ladders = true;
  // Counts the claim buttons still showing on one owner's ladder, which is the number of rewards
  // it offers.
  const auto offered = [this](std::string_view owner) {
    int count = 0;
    for (const char* step : {" 1", " 2", " 3"}) count += IsShown(Named(fmt::format("{}{} claim", owner, step)));
    return count;
  };
  // Progress at the highest reward condition makes all three steps claimable at once.
  CloudPrefsWrapper::SetInt("B2_1_D1_progress", EventNamed("B2_1_D1")->GetRewardsPackage()->GetMaxRewardCondition());
  ReturnFrom(EventNamed("B2_1_D1"), GFR_ARCADE_VICTORY);
  // The map panel must hold the very record that was played; otherwise payments made through the
  // result page could not show up on it.
  ASSERT_EQ(The<GuiEventDetails>("Easy")->GetAchievement(), GuiVictory::s_played_event_ptr);
  // Here the menu's first load rebuilds the records after the page has taken its own.
  The<GuiEventDetails>("Result panel")->SetAchievement(GuiVictory::s_played_event_ptr);
  The<GuiEventDetails>("Result panel")->UpdateGui();
  EXPECT_EQ(offered("Result"), 3);
  EXPECT_EQ(offered("Easy"), 3) << "nothing is paid yet";
  // One payment takes one button off both ladders, 3 to 2, though the map lies behind the result
  // page. A second later all three are paid, and the result page is still open.
  RunSeconds(0.45f);  // the page pays its first reward half a second after it opens
  EXPECT_EQ(offered("Result"), 2);
  EXPECT_EQ(offered("Easy"), 2) << "the first reward is paid";
  RunSeconds(1);
  EXPECT_EQ(offered("Result"), 0);
  EXPECT_EQ(offered("Easy"), 0);
  EXPECT_TRUE(Named("Result")->IsActive());
}

TEST_F(MainMenu, AnEventThatPaysNothingShowsNoGoal) {
  m_with_ladders = true;
  EventDBO watched = Row("Watched", 2, "");
  // Goals[0] belongs to the first difficulty, Watched_D1. Its one goal is easy to reach but has a
  // reward of 0.
  watched.Goals[0] = R"([{"Condition": 1, "Reward_Type": "RT_COINS", "Reward": 0}])";
  MissionManager::eventsToShow.push_back(watched);
  OpenMenu();
  for (const char* id : {"B2_1_D1", "Watched_D1"}) {
    The<GuiEventDetails>("Easy")->SetAchievement(EventNamed(id));
    The<GuiEventDetails>("Easy")->UpdateGui();
    // The expectation comes from each event's own list, so the loop checks both that a ladder with
    // rewards shows and that an empty one is hidden.
    EXPECT_EQ(IsShown(Named("Easy ladder")), EventNamed(id)->GetRewardsPackage()->rewards_list.size() > 0) << id;
  }
}

TEST_F(MainMenu, ARankGainedIsCelebratedAfterTheResult) {
  ReturnFrom(EventNamed("B2_1_D1"), GFR_GAME_OVER);
  // The XP arrives while the result page is open. Gems are read after it, so the later increase is
  // paid by the move to the rank page and not by the XP itself.
  PlayerInventory::AddXPDirectly(1);
  const int gems = PlayerInventory::GetGems();
  Go(GMP_MAIN_MENU);
  RunFrames(2);
  EXPECT_EQ(GuiMenuPage::s_active_page_type, GMP_RANK_LEVEL_UP);
  EXPECT_GT(PlayerInventory::GetGems(), gems);
}

TEST_F(MainMenu, TheResultDependsOnHowAndWhatWasPlayed) {
  EventManager::eventsToShow = {Row("Raid", 1, "")};
  MissionManager::eventsToShow.push_back(Row("Endless", 1, "SURVIVAL"));
  Spawn(R"({"name": "Sound settings", "components": {"gui_settings": {}}})");
  // Event, finish reason, collected coins, reason shown on the result page, music. Leaving a
  // mission with no coins shows no result, while a single coin is enough for one. Survival shows
  // its result even after an exit with nothing, but an exit keeps the menu music.
  const std::tuple<const char*, GameFinishedReason, int, GameFinishedReason, const char*> cases[] = {
      {"B2_1_D1", GFR_EXIT, 0, GFR_NONE, "Menu"},
      {"B2_1_D1", GFR_EXIT, 1, GFR_GAME_OVER, "Menu"},
      {"B2_1_D1", GFR_GAME_OVER, 0, GFR_GAME_OVER, "Lost"},
      {"B2_1_D1", GFR_ARCADE_VICTORY, 0, GFR_ARCADE_VICTORY, "Won"},
      {"Raid_D1", GFR_GAME_OVER, 0, GFR_EVENT, "Won"},
      {"Endless_D1", GFR_GAME_OVER, 0, GFR_SURVIVAL_VICTORY, "Won"},
      {"Endless_D1", GFR_EXIT, 0, GFR_SURVIVAL_VICTORY, "Menu"}};
  for (const auto& [id, reason, coins, shown, music] : cases) {
    PlayerInventory::s_game_collected_coins = coins;
    ReturnFrom(EventNamed(id), reason);
    EXPECT_EQ(The<GuiVictory>("Result")->m_game_finished_reason, shown) << id << " " << NameOf(reason);
    EXPECT_EQ(Named("Result")->IsActive(), shown != GFR_NONE) << id;
    ASSERT_TRUE(gui_settings::GetMusic()) << id;
    EXPECT_EQ(gui_settings::GetMusic()->GetObject().Name(), music) << id << " " << NameOf(reason);
    // The old menu goes at once, so that the next case opens a new one and the lookups by name
    // cannot find objects of the last.
    DestroyNow(m_root);
  }
}

TEST_F(MainMenu, TheCountdownRoundsUpAndNeverWrapsAtADay) {
  EventManager::eventsToShow = {Row("Raid", 1, "")};
  Show(R"({"name": "Time", "components": {"UILabel": {}, "GuiEventDetails": {"time_label": "."}}})");
  const Ref<AchievementEx> event = EventNamed("Raid_D1");
  The<GuiEventDetails>("Time")->SetAchievement(event);
  // Minutes round up, so 2 h 5 min 30 s reads 02:06 and half a minute short of a day reads 24:00,
  // not 00:00. From a day on, whole days count and round down: 25 h is 1 and 73 h is 3.
  const std::pair<std::chrono::seconds, const char*> cases[] = {
      {2h + 5min + 30s, "02:06"}, {24h - 30s, "24:00"}, {25h, "1 SID_Day"}, {73h, "3 SID_Days"}, {-1s, "SID_Finished"}};
  for (const auto& [left, text] : cases) {
    // Set afresh from the current time in each round, just before the redraw, so that frames run
    // for earlier cases do not shorten the time left.
    event->validTo = Clock::UtcNow() + left;
    The<GuiEventDetails>("Time")->UpdateGui();
    RunFrames();
    EXPECT_EQ(The<UILabel>("Time")->Text(), text);
  }
  // The last case left the event one second past its end, and redrawing the panel has also made it
  // unplayable.
  EXPECT_FALSE(event->isPlayable);
}

}  // namespace
}  // namespace vantora
