#include "bake/check.h"
#include "bake_test.h"

namespace vantora::bake {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Wiring that loads and runs without a complaint, yet leaves the game unplayable. Each scene here is all right but for
// the one mistake that its case names.
constexpr std::string_view kShop = R"({"objects": [{"name": "Shop",
  "components": {"GuiShop": {}, "GuiPlaneSelection": {"in_game_plane_selection": true,
                 "upgrade_button_root": "Take off", "exit_to_menu_button_root": "Give up"}},
  "children": [{"name": "Take off", "components": {"UIPushButton": {"on_click": "$PLAY"}}},
               {"name": "Give up", "components": {"UIPushButton": {"on_click": "$BACK"}}},
               {"name": "Pause", "components": {"GuiPauseMenu": {}}}]}]})";
constexpr std::string_view kPlayer = R"({"objects": [{"name": "Player",
  "components": {"player_controller": {"plane_models_list": ["Model"]}},
  "children": [{"name": "Model", "components": {"PlayerPlaneModel": {"plane_type": "$PLANE"}}}]}]})";
constexpr std::string_view kEvents = R"({"objects": [{"name": "Events", "components": {"Achievements": {}},
  "children": [{"name": "B2_1", "active": $ACTIVE, "components": {"AchievementEx": {}}}]}]})";
constexpr std::string_view kLevel = R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 130, 0],
  "components": {"Camera": {}, "camera_movement": {}}}, {"name": "Cell", "tag": "Cell"}, {"name": "Music"},
  {"name": "Drops", "position": [0, 0, $END], "components": {"BonusManager": {}}}]})";
constexpr std::string_view kLadder = R"({"objects": [{"name": "Ladder",
  "components": {"GuiRewardsPackage": {"gui_rewards_list": [$REWARDS]}},
  "children": [{"name": "1", "components": {"GuiReward": {}}}, {"name": "2", "components": {"GuiReward": {}}},
               {"name": "3", "components": {"GuiReward": {}}}]}]})";
constexpr std::string_view kLoading = R"({"objects": [{"name": "Loading",
  "components": {"gui_loading_screen": {"use_tween_fade_in": true}},
  "children": [{"name": "Fade", "components": {"UITweenAlpha": {"on_finished": [$CALLS]}}}]}]})";
constexpr std::string_view kEventRow = R"({"defaults": {"enemy": "ENEMY", "airplane": "HACK", "flags": "MAIN",
  "active": true, "goals_1": [{"Condition": 20}]}, "events": [{"event_id": "B2_1", "missions": "BERLIN_2_1_EASY"}]})";
constexpr std::string_view kTunings = R"({"objects": [{"name": "Missions", "children": [
  {"name": "1", "components": {"MissionPartData": {"mission_part": {"mission_id": "BERLIN_2", "difficulty": "EASY"},
   "spawn_bonus": {"weapon_cnt": 1}, "revive_list": [{"price": 2}]}}},
  {"name": "2", "components": {"MissionPartData": {"mission_part": {"mission_id": "BERLIN_2", "difficulty": "MEDIUM"},
   "spawn_bonus": {"weapon_cnt": 1}, "revive_list": [{"price": 2}]}}},
  {"name": "3", "components": {"MissionPartData": {"mission_part": {"mission_id": "BERLIN_2", "difficulty": "HARD"},
   "spawn_bonus": {"weapon_cnt": $WEAPONS}, "revive_list": [$REVIVES]}}}]}]})";
constexpr std::string_view kPlane = R"({"name": "Enemy",
  "components": {"EnemyInfo": {"child_obj": "Body", "enemy_type": "AIRPLANE"}},
  "children": [{"name": "Body", "components": {"SplineControllerEx": {},
                "destroyable": {"is_plane": true, "physical_self": $FALLS, "on_spawned_destroyed": true}}}]})";
constexpr std::string_view kRig =
    R"({"objects": [{"name": "Data", "components": {"GlobalPlayerData": {"player_instance": "$RIG"}},
  "children": [{"name": "Rig", "children": [{"name": "Player", "position": [0, 40, 0],
    "components": {"player_controller": {}}}]}]}]})";
constexpr std::string_view kInput = R"({"axes": [{"name": "Horizontal", "negative": ["Left"], "positive": ["Right"]},
  {"name": "Vertical", "negative": ["Down"], "positive": ["Up"]}, {"name": "Mouse X", "analog": "MouseX"},
  {"name": "Mouse Y", "analog": "MouseY"}], "buttons": [{"name": "SuperWeapon", "keys": [$SUPER]},
  {"name": "TailGunner", "keys": ["C"]}, {"name": "swReserved", "keys": ["V"]}]})";

std::string Fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string filled(text);
  for (const auto& [name, value] : values) filled.replace(filled.find(name), name.size(), value);
  return filled;
}

constexpr std::string_view kPlay = "Shop:GuiShop.OnHideShop";
constexpr std::string_view kBack = "Pause:GuiPauseMenu.OnExitToMainMenu";

TEST_F(BakeTest, TheCheckStopsWiringThatWouldLeaveTheGameUnplayable) {
  struct Case {
    std::string file, text, good_text, error;
    std::string good_file = file;  ///< Templates are loaded once for all checks, so a mended one needs a new name.
  };
  const Case cases[] = {
      {"scenes/shop.json", Fill(kShop, {{"$PLAY", kBack}, {"$BACK", kBack}}),
       Fill(kShop, {{"$PLAY", kPlay}, {"$BACK", kBack}}), "upgrade_button_root must call OnHideShop"},
      {"scenes/shop.json", Fill(kShop, {{"$PLAY", kPlay}, {"$BACK", kPlay}}),
       Fill(kShop, {{"$PLAY", kPlay}, {"$BACK", kBack}}), "exit_to_menu_button_root must call OnExitToMainMenu"},
      {"scenes/player.json", Fill(kPlayer, {{"$PLANE", "PPT_MUSTANG"}}), Fill(kPlayer, {{"$PLANE", "PPT_CORSAIR"}}),
       "the first of plane_models_list must be the PPT_CORSAIR"},
      {"scenes/events.json", Fill(kEvents, {{"$ACTIVE", "false"}}), Fill(kEvents, {{"$ACTIVE", "true"}}),
       "needs at least one active AchievementEx"},
      {"scenes/level.json", Fill(kLevel, {{"$END", "0"}}), Fill(kLevel, {{"$END", "3000"}}),
       "the BonusManager must stand at the level's end"},
      {"scenes/ladder.json", Fill(kLadder, {{"$REWARDS", R"("1", "2")"}}),
       Fill(kLadder, {{"$REWARDS", R"("1", "2", "3")"}}), "gui_rewards_list needs a widget for each of three rewards"},
      {"scenes/loading.json", Fill(kLoading, {{"$CALLS", ""}}),
       Fill(kLoading, {{"$CALLS", R"("Loading:gui_loading_screen.OnLoadLevel")"}}),
       "a tween's on_finished must call its OnLoadLevel"},
      {"scenes/data.json", Fill(kRig, {{"$RIG", "Rig/Player"}}), Fill(kRig, {{"$RIG", "Rig"}}),
       "player_instance must be a parent with the player_controller on a child"},
      // A template that stands alone is judged by itself.
      {"templates/plane.json", Fill(kPlane, {{"$FALLS", "false"}}), Fill(kPlane, {{"$FALLS", "true"}}),
       "a plane's destroyable needs is_plane and physical_self", "templates/mended_plane.json"},
      // The input is judged with the whole game, which starts at its boot scene.
      {"settings/input.json", Fill(kInput, {{"$SUPER", ""}}), Fill(kInput, {{"$SUPER", "\"X\""}}),
       "SuperWeapon is not bound"},
      // The boot scene holds the campaign's tunings, and so goes last.
      {"scenes/Boot.json", Fill(kTunings, {{"$WEAPONS", "1"}, {"$REVIVES", ""}}),
       Fill(kTunings, {{"$WEAPONS", "1"}, {"$REVIVES", R"({"price": 4})"}}), "BERLIN_2_1_HARD has no revive_list"},
      {"scenes/Boot.json", Fill(kTunings, {{"$WEAPONS", "0"}, {"$REVIVES", R"({"price": 4})"}}),
       Fill(kTunings, {{"$WEAPONS", "1"}, {"$REVIVES", R"({"price": 4})"}}), "BERLIN_2_1_HARD drops no weapon"},
  };
  m_content.Write("scenes/Boot.json", R"({"objects": []})");
  m_content.Write("events/mission_events_list/campaign.json", std::string(kEventRow));
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.error);
    m_content.Write(bad.file, bad.text);
    ASSERT_TRUE(Bake().errors.empty());
    EXPECT_THAT(CheckBakedContent(m_output.Path()).errors, Contains(HasSubstr(bad.error)));
    std::filesystem::remove(m_content.Path() + "/" + bad.file);
    m_content.Write(bad.good_file, bad.good_text);
    ASSERT_TRUE(Bake().errors.empty());
    EXPECT_THAT(CheckBakedContent(m_output.Path()).errors, Not(Contains(HasSubstr(bad.error))));
    std::filesystem::remove(m_content.Path() + "/" + bad.good_file);
  }
}

}  // namespace
}  // namespace vantora::bake
