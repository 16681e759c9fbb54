/*
 * Plays the way from boot to menu, loading screen, mission and back through nearly empty scenes,
 * and checks which scenes are entered and what is saved. `Start` boots if needed, prepares an
 * event and enters the mission; `Finish` or a victory ends it, and `Run` lists the scenes passed
 * on the way. Progress travels between scenes in static members of `globals`, Missions and
 * Achievements, and what outlasts a mission is read back from the stores.
 */
#include <gmock/gmock.h>

#include "engine/platform/device.h"
#include "engine/platform/stores.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/scene.h"
#include "game/core/global_player_data.h"
#include "game/core/globals.h"
#include "game/core/gui_loading_main_menu.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_victory.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_settings.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"
#include "game/whole_campaign_test.h"
#include "services/services.h"

namespace vantora {
namespace {

using enum GameFinishedReason;
using testing::ElementsAre;

constexpr char kMenu[] = "Vx2_Menu_China";
constexpr char kLoading[] = "Vantora_2_x_Loading_Screen";
constexpr char kEmpty[] = "Vantora_2_x_Empty_Scene";
// Each Berlin 2 part played here uses this scene, since none has one of its own; a chain of parts
// therefore enters the same name again and again.
constexpr char kMission[] = "Vantora_2_Berlin_2-3";

/// The game's scenes with nothing in them but what moves from one to the next.
class MissionFlowTest : public WholeCampaignTest {
 protected:
  MissionFlowTest() {
    WriteScene(kBootScene, R"("components": {"gui_loading_main_menu": {}})");
    WriteScene(kMenu, R"("components": {"globals": {}})");
    WriteScene(kMission, R"("components": {"globals": {}})");
    WriteScene(kLoading, R"("components": {"gui_loading_screen": {}})");
    WriteScene(kEmpty, R"("components": {"GuiEmptyScene": {}})");
    // The player is written inactive, because the flow itself must switch it on for a mission and
    // off again afterwards.
    WriteScene("Vantora_2_x_Global_Player_Data", R"("components": {"GlobalPlayerData": {"player_instance": "Player"}},
        "children": [{"name": "Player", "active": false, "components": {"PlayerInventory": {}}}])");
  }

  // `root` is pasted in as bare JSON members after the name, so it carries no outer braces.
  // Writing a name again before it is loaded replaces the scene, as the loading screen's test
  // does.
  void WriteScene(std::string_view name, std::string_view root) {
    WriteContent(fmt::format("scenes/{}.json", name), fmt::format(R"({{"objects": [{{"name": "Root", {}}}]}})", root));
  }

  /// The scenes that were entered meanwhile.
  std::vector<std::string> Run(float seconds = 1.5f) {
    // Looks after each frame, since the current name at the end would miss the scenes that were
    // merely passed through.
    std::vector<std::string> scenes;
    for (float time = 0; time < seconds; time += kFrameTime) {
      RunFrames();
      if (Frame::LoadedScene()) scenes.push_back(Scenes::CurrentName());
    }
    return scenes;
  }

  void Boot() {
    Scenes::Load(kBootScene);
    EXPECT_THAT(Run(), ElementsAre(kBootScene, kMenu));
    // The menu scene here holds nothing but `globals`, so the flag is set by hand.
    GuiMainMenu::s_initialized = true;
  }

  /// As the menu does it.
  Ref<AchievementEx> Start(EventDBO row) {
    // A test may start several missions in a row; a second boot in between would add scenes of its
    // own.
    if (!GlobalPlayerData::s_instance) Boot();
    BuildEvents({row});
    // The event's key is the row's ID with a suffix: "B2_1" becomes "B2_1_D1", which also begins
    // the keys its score and progress are saved under.
    const Ref<AchievementEx> event = Achievements::s_event_playing = Achievements::GetEvent(row.ID + "_D1");
    event->GetFirstMissionPartData()->mission_part.EventPrepareForLoading();
    globals::OnGameStartedFromMainMenu();
    Missions::s_main_menu_loaded = false;
    Missions::LoadPreparedMission();
    EXPECT_THAT(Run(), ElementsAre(kLoading, kMission));
    return event;
  }

  // Ends the mission directly, without the delay that `MissionVictory` takes.
  std::vector<std::string> Finish(GameFinishedReason reason) {
    globals::GameFinished(reason);
    return Run();
  }
};

TEST_F(MissionFlowTest, AVictoryIsSavedAndLeadsToTheResult) {
  Boot();
  const Ref<Object> player = GlobalPlayerData::s_instance->player_instance;
  EXPECT_FALSE(player->IsActive());
  const Ref<AchievementEx> event = Start(Row("B2_1"));
  EXPECT_TRUE(player->IsActive());
  EXPECT_EQ(Stores::Plain().GetInt("last_league"), 3);

  globals::s_player_score = 1234;
  for (int i = 0; i < 25; ++i) Stats::StatsEnemyKilled(eEnemyType::TANK);
  for (int i = 0; i < 300; ++i) Stats::AddStats(eEnemyType::STARS);
  globals::s_instance->MissionVictory(2, nullptr, true, 5);
  // A second victory during the wait must change nothing: it asks for no delay, yet the scene
  // holds for 4.9 of the first call's 5 seconds.
  globals::s_instance->MissionVictory(0, nullptr, true, 0);
  EXPECT_THAT(Run(4.9f), ElementsAre());
  EXPECT_THAT(Run(), ElementsAre(kEmpty, kMenu));

  EXPECT_FALSE(player->IsActive());
  EXPECT_FALSE(Achievements::s_event_playing);
  EXPECT_FALSE(globals::s_destroying_scene);
  // The event is no longer being played, but the result screen still needs it, so it is handed
  // over before it is cleared.
  EXPECT_EQ(GuiVictory::s_played_event_ptr, event);
  EXPECT_EQ(globals::s_game_finished_reason, GFR_ARCADE_VICTORY);
  EXPECT_EQ(globals::s_score_arcade_sum, 1234);
  EXPECT_EQ(CloudPrefsWrapper::GetInt("B2_1_D1_score"), 1234);
  EXPECT_EQ(CloudPrefsWrapper::GetInt("B2_1_D1_progress"), 25);
  EXPECT_EQ(CloudPrefsWrapper::GetInt("stats_killedg27"), 25);
  EXPECT_EQ(CloudPrefsWrapper::GetInt("player_event_points"), 1);
  EXPECT_FLOAT_EQ(Stores::Plain().GetFloat("player_xp"), 3.0625f);
}

TEST_F(MissionFlowTest, ADefeatKeepsTheStatisticsButNotTheScore) {
  Start(Row("B2_1"));
  globals::s_player_score = 1234;
  Stats::StatsEnemyKilled(eEnemyType::TANK);
  // The mission ends with the clock stopped: the way to the menu must not depend on scaled time,
  // and has to bring the scale back to 1.
  Clock::SetScale(0);
  EXPECT_THAT(Finish(GFR_GAME_OVER), ElementsAre(kEmpty, kMenu));
  EXPECT_EQ(Clock::Scale(), 1);
  EXPECT_EQ(CloudPrefsWrapper::GetInt("stats_killedg27"), 1);
  EXPECT_FALSE(CloudPrefsWrapper::HasKey("B2_1_D1_score"));
}

TEST_F(MissionFlowTest, AGameOverReportsHowLongThePlaneFlew) {
  // Camera travel and default speed, and the seconds and their group that the report shows.
  const std::tuple<float, float, const char*> cases[] = {{550, 10, "&ev=55"}, {550, 0.05f, "&ev=0"}};
  for (const auto& [travel, speed, value] : cases) {
    Start(Row("B2_1"));
    player_controller::cam_start_position.z = 100;
    // The flight is the camera's travel over its default speed: (650 - 100) / 10 gives 55 seconds,
    // reported in group 60. At a speed of 0.05 the same sum would give 11000, and 0 is reported
    // instead.
    camera_movement::s_camera_pos.z = 100 + travel;
    camera_movement::s_default_speed = speed;
    // Drops the hits of the start and of the case before, so that a match can come only from this
    // ending.
    Services::s_web.log.clear();
    Finish(GFR_GAME_OVER);
    const auto posted = [&](std::string_view category) {
      return std::ranges::any_of(Services::s_web.log, [&](const std::string& hit) {
        // The closing "&" keeps "GameOver" from matching "GameOver_Group_60", which begins with
        // the same text.
        return hit.find(fmt::format("&ec={}&", category)) != std::string::npos && hit.ends_with(value);
      });
    };
    EXPECT_TRUE(posted("GameOver")) << speed;
    EXPECT_TRUE(posted(speed > 1 ? "GameOver_Group_60" : "GameOver_Group_0")) << speed;
  }
}

TEST_F(MissionFlowTest, WithoutAnEventNothingIsSaved) {
  Start(Row("B2_1"));
  Achievements::s_event_playing = nullptr;
  Stats::StatsEnemyKilled(eEnemyType::TANK);
  EXPECT_THAT(Finish(GFR_ARCADE_VICTORY), ElementsAre(kEmpty, kMenu));
  // The victory asked for is turned into an exit, as there is no event to credit it to.
  EXPECT_EQ(globals::s_game_finished_reason, GFR_EXIT);
  EXPECT_FALSE(CloudPrefsWrapper::HasKey("stats_killedg27"));
}

TEST_F(MissionFlowTest, AnEventOfThreePartsReachesTheMenuOnlyAfterTheThird) {
  Start(Row("Chain", "BERLIN_2_1_EASY, BERLIN_2_2_EASY, BERLIN_2_3_EASY", ""));
  globals::s_player_score = 500;
  // `Start` has already entered part 1, so the first two victories lead to parts 2 and 3. The
  // score of 500 must come through both loads.
  for (const int part : {2, 3}) {
    EXPECT_THAT(Finish(GFR_ARCADE_VICTORY), ElementsAre(kLoading, kMission));
    EXPECT_EQ(Missions::s_mission_part, part);
    EXPECT_TRUE(globals::s_load_check_point);
    EXPECT_EQ(globals::s_player_score, 500);
  }
  EXPECT_THAT(Finish(GFR_ARCADE_VICTORY), ElementsAre(kEmpty, kMenu));
}

TEST_F(MissionFlowTest, SurvivalGoesRoundAgainUnlessItIsOnePass) {
  const Ref<AchievementEx> event = Start(Row("Endless", "BERLIN_2_1_EASY", "SURVIVAL"));
  EXPECT_THAT(Finish(GFR_SURVIVAL_VICTORY), ElementsAre(kLoading, kMission));
  event->SetEventFlag(EventFlag::EF_ONE_PASS);
  EXPECT_THAT(Finish(GFR_SURVIVAL_VICTORY), ElementsAre(kEmpty, kMenu));
  // The last round of a one-pass survival is recorded as a game over, although a survival victory
  // was passed in.
  EXPECT_EQ(globals::s_game_finished_reason, GFR_GAME_OVER);
}

TEST_F(MissionFlowTest, TheGameSpeedsUpOverThreeMinutesButNotOutOfAPauseOrSlowMotion) {
  EventDBO row = Row("Fast");
  row.Settings[0] = R"({"speed_max": 1.5})";
  Start(row);
  // Waits on the mission's own clock, which is advanced by hand here. It would not return during a
  // pause, when that clock stands still; the pause below counts frames instead.
  const auto play_until = [this](float mission_time) {
    while (globals::s_mission_time < mission_time) {
      RunFrames();
      globals::UpdateMissionTime();
    }
  };
  play_until(90);
  // Halfway through the 180 seconds the ramp is at 1 + 0.5 * 90 / 180 = 1.25. The clock trails it
  // at 1.2 until resuming sets it to the exact value.
  EXPECT_NEAR(globals::s_game_time_scale, 1.25f, 0.001f);
  EXPECT_NEAR(Clock::Scale(), 1.2f, 0.001f);

  // A pause holds the mission's clock and its ramp; resuming takes up the ramp's value.
  globals::WorldPause(true);
  const float paused_at = globals::s_mission_time;
  for (int i = 0; i < 60; ++i) {
    RunFrames();
    globals::UpdateMissionTime();
  }
  EXPECT_EQ(Clock::Scale(), 0);
  EXPECT_EQ(globals::s_mission_time, paused_at);
  globals::WorldPause(false);
  EXPECT_NEAR(Clock::Scale(), 1.25f, 0.001f);

  // A scale of 0.9 stands for slow motion. The ramp climbs on to its limit of 1.5, past the third
  // minute, but leaves the clock alone.
  Clock::SetScale(0.9f);
  play_until(200);
  EXPECT_EQ(globals::s_game_time_scale, 1.5f);
  EXPECT_EQ(Clock::Scale(), 0.9f);
}

TEST_F(MissionFlowTest, AnOfflineStartLoadsTheInventory) {
  // Stored before the boot inside `Start`. The start adds one point, so 41 shows that it counted
  // on from the stored 40.
  CloudPrefsWrapper::SetInt("player_event_points", 40);
  Start(Row("B2_1"));
  EXPECT_EQ(CloudPrefsWrapper::GetInt("player_event_points"), 41);
}

TEST_F(MissionFlowTest, NewConfigurationDuringAMissionKeepsUnsavedCoins) {
  Start(Row("B2_1"));
  PlayerInventory::AddCoinsInGame(25);
  Missions::s_instance->UpdateFromGameData();
  EXPECT_EQ(PlayerInventory::GetCoins(), 25);
}

TEST_F(MissionFlowTest, TheLoadingScreenPrefersThePartsOwnPicture) {
  WriteScene(kLoading, R"("components": {"gui_loading_screen": {"ui_texture_portrait": "Picture"}},
      "children": [{"name": "Picture", "components": {"UITexture": {}}}])");
  for (const char* name : {"berlin_2", "berlin_2_2"}) {
    WriteContent(fmt::format("pictures/_Gui/{}.png", name), Image(2, 2).EncodePng());
  }
  // Part 1 has no picture of its own and falls back to the mission's; part 2 has one.
  for (const auto& [part, picture] : {std::pair(1, "_Gui/berlin_2"), {2, "_Gui/berlin_2_2"}}) {
    Missions::s_mission_id = MissionId::BERLIN_2;
    Missions::s_mission_part = part;
    Scenes::Load(kLoading);
    RunFrames();
    // Stops here if the scene has already moved on, since "Picture" exists only in this one.
    ASSERT_EQ(Scenes::CurrentName(), kLoading);
    EXPECT_EQ(FindObject("Picture")->Get<UITexture>()->GetTexture(), Resources::Load<Texture>(picture)) << part;
  }
}

TEST_F(MissionFlowTest, AChosenOrientationHoldsAtTheNextBoot) {
  Device::SetProfile(DeviceProfile::phone);
  Screen::SetNativeSize(1920, 1080);
  Boot();
  // A phone boots upright although its native size is wide.
  EXPECT_FALSE(PlatformUtils::IsLandscape());

  GuiSettings::s_wait_for_orientation_change = true;
  Missions::LoadMainMenu();
  // With the change pending, the empty scene is held for at least 0.4 seconds before the menu
  // follows.
  EXPECT_THAT(Run(0.4f), ElementsAre(kEmpty));
  EXPECT_THAT(Run(), ElementsAre(kMenu));
  EXPECT_TRUE(PlatformUtils::IsLandscape());

  // The native size now says upright, so landscape after this boot can come only from the earlier
  // choice.
  Screen::SetNativeSize(1080, 1920);
  Boot();
  EXPECT_TRUE(PlatformUtils::IsLandscape());
}

}  // namespace
}  // namespace vantora
