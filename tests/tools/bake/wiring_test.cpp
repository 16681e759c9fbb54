/*
 * Feeds the check pairs of content files that differ in one piece of wiring, and expects a given
 * complaint about the bad one and none of that kind about the mended one. The texts above the test
 * are JSON with `$NAME` placeholders, which `Fill` replaces; `Thing` does the same for cases that
 * need just one object and a child. Each row is baked first, because the check reads the output
 * folder. A few files shared by the rows are written once, before the loop.
 */
#include <fmt/core.h>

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
// `$PLANE` sets the type of the one model in `plane_models_list`, which is thus also the first,
// the entry that has to be the PPT_CORSAIR.
constexpr std::string_view kPlayer = R"({"objects": [{"name": "Player",
  "components": {"player_controller": {"plane_models_list": ["Model"]}},
  "children": [{"name": "Model", "components": {"PlayerPlaneModel": {"plane_type": "$PLANE"}}}]}]})";
// `$ACTIVE` stands outside quotes and must be filled with a bare true or false. The only
// `AchievementEx` sits on that object, so false leaves `Achievements` without an active one.
constexpr std::string_view kEvents = R"({"objects": [{"name": "Events", "components": {"Achievements": {}},
  "children": [{"name": "B2_1", "active": $ACTIVE, "components": {"AchievementEx": {}}}]}]})";
// Serves two cases, each of which spoils one placeholder and keeps the other good. With `$END` at
// 0 the `BonusManager` stands at the start; 3000 matches the length of the ground's collider. With
// `$THROUGH` true the ground is a mere trigger, which things fall through.
constexpr std::string_view kLevel = R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 130, 0],
  "components": {"Camera": {}, "camera_movement": {}}}, {"name": "Cell", "tag": "Cell"}, {"name": "Music"},
  {"name": "Drops", "position": [0, 0, $END], "components": {"BonusManager": {}}},
  {"name": "Ground", "components": {"BoxCollider": {"size": [900, 1, 3000], "trigger": $THROUGH}}}]})";
// The three `GuiReward` children are there in both versions; `$REWARDS` only decides how many of
// them the list names. Filled with "1", "2" it is one short.
constexpr std::string_view kLadder = R"({"objects": [{"name": "Ladder",
  "components": {"GuiRewardsPackage": {"gui_rewards_list": [$REWARDS]}},
  "children": [{"name": "1", "components": {"GuiReward": {}}}, {"name": "2", "components": {"GuiReward": {}}},
               {"name": "3", "components": {"GuiReward": {}}}]}]})";
// `$CALLS` is the inside of a list, so an empty value still gives valid JSON: a tween that calls
// nothing when it has finished.
constexpr std::string_view kLoading = R"({"objects": [{"name": "Loading",
  "components": {"gui_loading_screen": {"use_tween_fade_in": true}},
  "children": [{"name": "Fade", "components": {"UITweenAlpha": {"on_finished": [$CALLS]}}}]}]})";
// Has no placeholders and stays in place for all rows. Its mission belongs to BERLIN_2, the
// `mission_id` of the entries in `kTunings`.
constexpr std::string_view kEventRow = R"({"defaults": {"enemy": "ENEMY", "airplane": "HACK", "flags": "MAIN",
  "active": true, "goals_1": [{"Condition": 20}]}, "events": [{"event_id": "B2_1", "missions": "BERLIN_2_1_EASY"}]})";
// Only the HARD entry has placeholders, which is why the expected errors name BERLIN_2_1_HARD;
// EASY and MEDIUM are complete. `$WEAPONS` at 0 drops no weapon, and an empty `$REVIVES` gives an
// empty `revive_list`. Each of the two cases spoils one of them and fills the other properly.
constexpr std::string_view kTunings = R"({"objects": [{"name": "Missions", "children": [
  {"name": "1", "components": {"MissionPartData": {"mission_part": {"mission_id": "BERLIN_2", "difficulty": "EASY"},
   "spawn_bonus": {"weapon_cnt": 1}, "revive_list": [{"price": 2}]}}},
  {"name": "2", "components": {"MissionPartData": {"mission_part": {"mission_id": "BERLIN_2", "difficulty": "MEDIUM"},
   "spawn_bonus": {"weapon_cnt": 1}, "revive_list": [{"price": 2}]}}},
  {"name": "3", "components": {"MissionPartData": {"mission_part": {"mission_id": "BERLIN_2", "difficulty": "HARD"},
   "spawn_bonus": {"weapon_cnt": $WEAPONS}, "revive_list": [$REVIVES]}}}]}]})";
// One bare object instead of a list of objects, since it is baked as a template. `is_plane` is
// fixed at true, so `$FALLS` alone decides whether the demand for both flags is met.
constexpr std::string_view kPlane = R"({"name": "Enemy",
  "components": {"EnemyInfo": {"child_obj": "Body", "enemy_type": "AIRPLANE"}},
  "children": [{"name": "Body", "components": {"SplineControllerEx": {},
                "destroyable": {"is_plane": true, "physical_self": $FALLS, "on_spawned_destroyed": true}}}]})";
// `$RIG` is a path that starts at Data. "Rig/Player" leads to the object that carries the
// `player_controller` itself, which is wrong; "Rig" leads to its parent. `$ON` is whether that
// parent is stored active, and it must be false in the good version of either case.
constexpr std::string_view kRig =
    R"({"objects": [{"name": "Data", "components": {"GlobalPlayerData": {"player_instance": "$RIG"}},
  "children": [{"name": "Rig", "active": $ON, "children": [{"name": "Player", "position": [0, 40, 0],
    "components": {"player_controller": {}}}]}]}]})";
// All axes and the other two buttons are bound, so `$SUPER` is the only thing that can be wrong.
// It is the inside of a list: empty leaves SuperWeapon without a key, and a key must bring its own
// quotes.
constexpr std::string_view kInput = R"({"axes": [{"name": "Horizontal", "negative": ["Left"], "positive": ["Right"]},
  {"name": "Vertical", "negative": ["Down"], "positive": ["Up"]}, {"name": "Mouse X", "analog": "MouseX"},
  {"name": "Mouse Y", "analog": "MouseY"}], "buttons": [{"name": "SuperWeapon", "keys": [$SUPER]},
  {"name": "TailGunner", "keys": ["C"]}, {"name": "swReserved", "keys": ["V"]}]})";

// One object and a child of it, for what a single component can judge.
constexpr std::string_view kThing = R"({"objects": [{"name": "Thing", "layer": $LAYER, "components": {$PARTS},
  "children": [{"name": "Part", "components": {$CHILD}}]}]})";
// Stays in place for all rows. It ties the plane PPT_CORSAIR to the store item BIT_PLANE_CORSAIR,
// the very item whose price `kStore` varies.
constexpr std::string_view kPlayerData = R"({"objects": [{"name": "Corsair",
  "components": {"PlayerPlaneModel": {"plane_type": "PPT_CORSAIR", "billing_item_type": "BIT_PLANE_CORSAIR"}}}]})";
// A price of 500 is the mistake and 0 the cure, as the player's PPT_CORSAIR is tied to this item
// in `kPlayerData`.
constexpr std::string_view kStore = R"({"objects": [{"name": "Store", "components": {"BillingSystem": {}},
  "children": [{"name": "Corsair", "components": {"BillingItem": {"item_type": "BIT_PLANE_CORSAIR", "price": $PRICE}}}]}]})";

// Replaces the first occurrence of each name, in the order given. A name that the text does not
// contain makes `find` return `npos`, on which `replace` throws `std::out_of_range`, so a misspelt
// placeholder fails the test instead of leaving a case that proves nothing.
std::string Fill(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string filled(text);
  // Later names are looked for in the text as already filled, so a value must not contain a
  // placeholder that comes after it.
  for (const auto& [name, value] : values) filled.replace(filled.find(name), name.size(), value);
  return filled;
}

// `parts` and `child` are the members of a components object without its braces, so several can be
// joined with commas and an empty string leaves a valid `{}`. Thing("\"bullet\": {}") gives an
// object on layer 0 with a bullet and a child without components. Only the parent's layer can be
// set; the rows on the player's bullets and discharge pass "10".
std::string Thing(std::string_view parts, std::string_view child = "", std::string_view layer = "0") {
  return Fill(kThing, {{"$LAYER", layer}, {"$PARTS", parts}, {"$CHILD", child}});
}

/// A text table whose first language has a text for each key.
std::string Texts(int ranks) {
  // This text is there whatever `ranks` is, so two tables differ in nothing but their ranks.
  std::string table = "KEY\tEnglish\nSID_Not_Connected_Google_Play\tOffline\n";
  // The number is padded to two digits: rank 1 has the key SID_Rank_01 and rank 20 the key
  // SID_Rank_20. `Texts(19)` therefore lacks just the last key, the one that its case expects to
  // be reported.
  for (int rank = 1; rank <= ranks; ++rank) table += fmt::format("SID_Rank_{:02}\tRank {}\n", rank, rank);
  return table;
}

// A call is written as object, colon, component, dot, method. In `kShop` the `GuiShop` sits on
// Shop itself and the `GuiPauseMenu` on its child Pause, so both calls lead to something real. The
// bad rows give both buttons the same call, which is well formed but does the wrong thing for one
// of them.
constexpr std::string_view kPlay = "Shop:GuiShop.OnHideShop";
constexpr std::string_view kBack = "Pause:GuiPauseMenu.OnExitToMainMenu";

// Runs each row twice, spoiled and mended. The second run matters as much as the first: without it
// a check that complained of everything would pass.
TEST_F(BakeTest, TheCheckStopsWiringThatWouldLeaveTheGameUnplayable) {
  // `text` and `good_text` are whole files, and `error` is a part of the message that the first
  // must cause and the second must not.
  struct Case {
    std::string file, text, good_text, error;
    // Initialised from `file`, so it has to stay declared after it. A row that leaves it out mends
    // the file at the same path.
    std::string good_file = file;  ///< Templates are loaded once for all checks, so a mended one needs a new name.
  };
  // The order matters at the end. The rows for `scenes/Boot.json` overwrite the empty boot scene
  // written before the loop and remove it when they are done, so a row that needs that scene, as
  // the input's does, must come before them. Within a row the two texts should differ only in what
  // the error is about: the bullet of speed 0, for instance, is mended by an `explosion_timer` of
  // 3 and keeps its speed.
  const Case cases[] = {
      {"scenes/shop.json", Fill(kShop, {{"$PLAY", kBack}, {"$BACK", kBack}}),
       Fill(kShop, {{"$PLAY", kPlay}, {"$BACK", kBack}}), "upgrade_button_root must call OnHideShop"},
      {"scenes/shop.json", Fill(kShop, {{"$PLAY", kPlay}, {"$BACK", kPlay}}),
       Fill(kShop, {{"$PLAY", kPlay}, {"$BACK", kBack}}), "exit_to_menu_button_root must call OnExitToMainMenu"},
      {"scenes/player.json", Fill(kPlayer, {{"$PLANE", "PPT_MUSTANG"}}), Fill(kPlayer, {{"$PLANE", "PPT_CORSAIR"}}),
       "the first of plane_models_list must be the PPT_CORSAIR"},
      {"scenes/events.json", Fill(kEvents, {{"$ACTIVE", "false"}}), Fill(kEvents, {{"$ACTIVE", "true"}}),
       "needs at least one active AchievementEx"},
      {"scenes/level.json", Fill(kLevel, {{"$END", "0"}, {"$THROUGH", "false"}}),
       Fill(kLevel, {{"$END", "3000"}, {"$THROUGH", "false"}}), "the BonusManager must stand at the level's end"},
      {"scenes/level.json", Fill(kLevel, {{"$END", "3000"}, {"$THROUGH", "true"}}),
       Fill(kLevel, {{"$END", "3000"}, {"$THROUGH", "false"}}), "so bombs and wrecks never land"},
      {"scenes/ladder.json", Fill(kLadder, {{"$REWARDS", R"("1", "2")"}}),
       Fill(kLadder, {{"$REWARDS", R"("1", "2", "3")"}}), "gui_rewards_list needs a widget for each of three rewards"},
      {"scenes/loading.json", Fill(kLoading, {{"$CALLS", ""}}),
       Fill(kLoading, {{"$CALLS", R"("Loading:gui_loading_screen.OnLoadLevel")"}}),
       "a tween's on_finished must call its OnLoadLevel"},
      {"scenes/data.json", Fill(kRig, {{"$ON", "false"}, {"$RIG", "Rig/Player"}}),
       Fill(kRig, {{"$ON", "false"}, {"$RIG", "Rig"}}),
       "player_instance must be a parent with the player_controller on a child"},
      {"scenes/data.json", Fill(kRig, {{"$ON", "true"}, {"$RIG", "Rig"}}),
       Fill(kRig, {{"$ON", "false"}, {"$RIG", "Rig"}}), "Rig must be stored inactive"},
      // Weapons of the player's
      {"scenes/thing.json", Thing(R"("PlayerSpecialWeaponRangeValues": {"slot_type": "WST_PASIVE"})"),
       Thing(R"("PlayerSpecialWeaponRangeValues": {"slot_type": "WST_PASIVE", "exclusive": false})"),
       "exclusive missiles and super weapons block one another"},
      {"scenes/thing.json",
       Thing(R"("PlayerSpecialWeaponMulti": {"slot_type": "WST_PASIVE", "exclusive": false, "weapons_gos": ["Part"]})",
             R"("PlayerSpecialWeaponRangeValues": {"slot_type": "WST_PASIVE", "exclusive": false})"),
       Thing(
           R"("PlayerSpecialWeaponMulti": {"slot_type": "WST_PASIVE", "exclusive": false, "weapons_gos": ["Part"]})",
           R"("PlayerSpecialWeaponRangeValues": {"weapon_type": "SW_NONE", "slot_type": "WST_PASIVE", "exclusive": false})"),
       "Part is a choice of the group, so its weapon_type must be SW_NONE"},
      {"scenes/thing.json",
       Thing(R"("PlayerSpecialWeaponMulti": {"slot_type": "WST_SIDE_PLANES", "exclusive": false,
                "bonus_type": "BONUS_SIDE_PLANES", "weapons_gos": ["Part"]})",
             R"("PlayerSpecialWeaponRangeValues": {"weapon_type": "SW_NONE", "slot_type": "WST_SIDE_PLANES"})"),
       Thing(R"("PlayerSpecialWeaponMulti": {"slot_type": "WST_SIDE_PLANES", "exclusive": false,
                "bonus_type": "BONUS_SIDE_PLANES", "weapons_gos": ["Part"]})",
             R"("PlayerSpecialWeaponRangeValues": {"weapon_type": "SW_NONE", "slot_type": "WST_SIDE_PLANES",
                "exclusive": false})"),
       "Part is a choice of the group, so it must not be exclusive"},
      {"scenes/thing.json",
       Thing(R"("PlayerSpecialWeaponSidePlanes": {"slot_type": "WST_SIDE_PLANES", "exclusive": false})"),
       Thing(R"("PlayerSpecialWeaponSidePlanes": {"slot_type": "WST_SIDE_PLANES", "exclusive": false,
                "bonus_type": "BONUS_SIDE_PLANES"})"),
       "wingmen need the bonus_type BONUS_SIDE_PLANES"},
      {"scenes/thing.json",
       Thing(R"("PlayerSpecialWeaponSidePlanes": {"slot_type": "WST_SIDE_PLANES", "bonus_type": "BONUS_SIDE_PLANES"})"),
       Thing(R"("PlayerSpecialWeaponSidePlanes": {"slot_type": "WST_SIDE_PLANES", "exclusive": false,
                "bonus_type": "BONUS_SIDE_PLANES"})"),
       "exclusive wingmen and super weapons block one another"},
      {"scenes/thing.json",
       Thing(R"("PlayerPlaneModel": {"plane_type": "PPT_YAK", "weapons_other": ["Part"]})",
             R"("PlayerSpecialWeaponTailGunner": {"weapon_type": "SW_SUPER_TAIL_GUNNER"})"),
       Thing(R"("PlayerPlaneModel": {"plane_type": "PPT_YAK", "weapons_active": ["Part"]})",
             R"("PlayerSpecialWeaponTailGunner": {"weapon_type": "SW_SUPER_TAIL_GUNNER"})"),
       "Thing: PlayerPlaneModel: needs a weapon of the type SW_SUPER_TAIL_GUNNER"},
      {"scenes/thing.json",
       R"({"objects": [{"name": "Thing", "components": {"PlayerPlaneModel": {"weapons_main": ["Part"]}},
          "children": [{"name": "Part", "active": false, "components": {"PlayerSpecialWeaponRangeValues": {}}}]}]})",
       Thing(R"("PlayerPlaneModel": {"weapons_main": ["Part"]})", R"("PlayerSpecialWeaponRangeValues": {})"),
       "Part must be stored active"},
      // Bullets and other things that deal damage
      {"scenes/thing.json", Thing(R"("bullet": {"speed": 0})"),
       Thing(R"("bullet": {"speed": 0, "explosion_timer": 3})"), "it is gone in the frame it is fired"},
      {"scenes/thing.json",
       Thing(R"("BulletsManager": {"bullet_prefab": "Part"},
                "weapons": {"bullet_canon_mng": ".", "cannon_firerate": 30, "cannon_list": ["Part", "Part"]})",
             R"("bullet": {"speed": 100})"),
       Thing(R"("BulletsManager": {"bullet_prefab": "Part"},
                "weapons": {"bullet_canon_mng": ".", "cannon_firerate": 30, "cannon_list": ["Part", "Part"],
                "one_shot_per_cannon": true})",
             R"("bullet": {"speed": 100})"),
       "it keeps more than 100 bullets in flight by itself"},
      {"scenes/thing.json", Thing(R"("bullet": {"parent_cannon": true})"), Thing(R"("bullet": {})"),
       "leave parent_cannon off"},
      {"scenes/thing.json", Thing(R"("bullet": {"particle_explosion": "Part"})"),
       Thing(R"("bullet": {"particle_explosion": "Part"})", R"("AutoDestroy": {"time": 2})"),
       "Part is copied at every burst and needs an AutoDestroy"},
      {"scenes/thing.json", Thing(R"("bullet": {"layer_mask": [9]})", "", "10"),
       Thing(R"("bullet": {"layer_mask": [9], "stats_weapon_type": "SW_ROCKETS"})", "", "10"),
       "a bullet of the player's needs a stats_weapon_type"},
      {"scenes/thing.json", Thing(R"("Particles": {}, "particle_damage_23": {})"),
       Thing(R"("Particles": {}, "particle_damage_23": {"damage": 4})"), "the particles do the player no harm"},
      {"scenes/thing.json", Thing(R"("Particles": {}, "particle_damage_raycast_shuriken": {"collides_with": [9]})"),
       Thing(R"("Particles": {}, "particle_damage_raycast_shuriken": {"collides_with": [9],
                "stats_weapon_type": "SW_MAIN_CANNON"})"),
       "stats_weapon_type is not set"},
      {"scenes/thing.json",
       Thing(R"("WeaponDischargePlayer": {"lightning_template": "Part", "target_enemy_type": "AET_ENEMY_ALL"})", "",
             "10"),
       Thing(R"("WeaponDischargePlayer": {"lightning_template": "Part", "target_enemy_type": "AET_ENEMY_ALL",
                "stats_weapon_type": "SW_SUPER_DISCHARGE"})",
             "", "10"),
       "stats_weapon_type is not set"},
      // Levels, menus and the store
      {"scenes/thing.json", Thing(R"("SurvivalAttackGroup": {})", R"("Trigger": {"survival": true})"),
       Thing(R"("SurvivalAttackGroup": {})", R"("Trigger": {"survival": true, "trigger_count": -1})"),
       "needs a trigger_count of -1"},
      {"scenes/thing.json", Thing(R"("ObjectActivationFilter": {})"),
       Thing(R"("ObjectActivationFilter": {"filter": "Screen_Portrait"})"), "remove the object on every device"},
      {"scenes/thing.json", Thing(R"("AnimSpeedSet": {})"), Thing(R"("AnimSpeedSet2": {})"),
       "switches off all of Thing"},
      {"scenes/thing.json", Thing("", R"("GuiBillingDialog": {})"),
       R"({"objects": [{"name": "Thing", "children": [{"name": "Part", "active": false,
          "components": {"GuiBillingDialog": {}}}]}]})",
       "must be stored inactive, or it covers the screen"},
      {"scenes/thing.json", Thing(R"("UIWidget": {"size": 10}, "UIPushButton": {}, "UIKeyNavEntry": {})"),
       Thing(R"("UIWidget": {"size": 10}, "UIPushButton": {}, "UIKeyNavEntry": {},
                "UIGamepadBinding": {"keyCode": 95, "action": "ClickSelected"})"),
       "needs a UIGamepadBinding of keyCode 95"},
      {"scenes/thing.json", Thing(R"("GuiVictory": {"continue_button": "Part"})", R"("GuiMenuButton": {})"),
       Thing(R"("GuiVictory": {"continue_button": "Part"})",
             R"("GuiMenuButton": {}, "UIGamepadBinding": {"keyCode": 95, "action": "PressAndClick"})"),
       "continue_button needs a UIGamepadBinding of keyCode 95"},
      {"texts/localization.tsv", Texts(19), Texts(20), "there is no text \"SID_Rank_20\""},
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
      {"scenes/Boot.json", Fill(kStore, {{"$PRICE", "500"}}), Fill(kStore, {{"$PRICE", "0"}}),
       "the store item BIT_PLANE_CORSAIR must cost nothing"},
  };
  // The three files written here are the common ground of all rows; the loop removes only the file
  // of its own row.
  m_content.Write("scenes/Boot.json", R"({"objects": []})");
  m_content.Write("events/mission_events_list/campaign.json", std::string(kEventRow));
  m_content.Write("scenes/Vantora_2_x_Global_Player_Data.json", std::string(kPlayerData));
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.error);
    m_content.Write(bad.file, bad.text);
    // Even the spoiled text has to bake without an error, since finding such mistakes is the
    // check's task. A failure here ends the whole test, and the remaining rows do not run.
    ASSERT_TRUE(Bake().errors.empty());
    // Asks for this error among any others, because scenes as small as these may break further
    // rules that the row is not about.
    EXPECT_THAT(CheckBakedContent(m_output.Path()).errors, Contains(HasSubstr(bad.error)));
    // Taking away the source is enough, as the next bake removes the output that came from it. It
    // is needed where the mended file has another name: `templates/plane.json` would otherwise
    // still be judged beside `templates/mended_plane.json` and raise the same error.
    std::filesystem::remove(m_content.Path() + "/" + bad.file);
    m_content.Write(bad.good_file, bad.good_text);
    ASSERT_TRUE(Bake().errors.empty());
    // Only this one complaint has to be gone; others may remain.
    EXPECT_THAT(CheckBakedContent(m_output.Path()).errors, Not(Contains(HasSubstr(bad.error))));
    // Leaves nothing of this row for the next, whose result would otherwise depend on the rows
    // before it.
    std::filesystem::remove(m_content.Path() + "/" + bad.good_file);
  }
}

}  // namespace
}  // namespace vantora::bake
