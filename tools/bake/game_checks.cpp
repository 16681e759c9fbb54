#include "bake/game_checks.h"

#include <fmt/core.h>

#include <algorithm>

#include "bake/event_checks.h"
#include "engine/render/camera.h"
#include "game/core/gui_loading_main_menu.h"
#include "game/core/missions.h"
#include "game/destruction/bonus_manager.h"
#include "game/player/camera_movement.h"

namespace vantora::bake {
namespace {

/// A class without which a scene fails silently, and how.
struct Need {
  std::string_view class_name;
  std::string_view otherwise;
};

constexpr Need kBootNeeds[] = {
    {"gui_loading_main_menu", "the menu never comes"}, {"Missions", "there is no campaign"},
    {"Achievements", "there are no events"},           {"InputMy", "keys and pads are dead"},
    {"GlobalResources", "there are no icons"},         {"BillingSystem", "every plane is free"}};
constexpr Need kMenuNeeds[] = {{"globals", "the player is never loaded"},
                               {"GuiMainMenu", "no victory ever ends"},
                               {"GuiEvents", "there is no map"},
                               {"GuiVictory", "no reward is paid"},
                               {"SocialEx", "progress and events are never loaded"},
                               {"ConnectionChecker", "nothing is synchronised"}};
constexpr Need kPlayerDataNeeds[] = {{"player_controller", "nothing drives a mission"},
                                     {"PlayerInventory", "purchases are lost"},
                                     {"gui_settings", "settings are lost"},
                                     {"BulletSet", "enemies have no bullets"},
                                     {"ExplosionSetList", "nothing explodes"},
                                     {"BonusParticler", "no pickup appears"},
                                     {"GuiHud", "there is no display"},
                                     {"GuiShop", "play never begins"},
                                     {"GuiShopIAP", "a revive that the player cannot afford freezes the game"}};
constexpr Need kMissionNeeds[] = {{"globals", "the player never arrives"},
                                  {"EventMissionVictory", "it cannot be won"},
                                  {"BonusManager", "nothing drops"},
                                  {"EnemyManager", "no enemy is launched"},
                                  {"QualityManager", "every shader keyword stays off"},
                                  {"RenderSettingsMy", "no shader value is published"}};
// The credits are watched, not flown: no player comes, so the scene itself takes the keys and goes back.
constexpr Need kCreditsNeeds[] = {{"GuiCredits", "nothing holds its timing"},
                                  {"GuiStandaloneScene", "keys and pads cannot leave it"},
                                  {"GuiPauseMenu", "it never goes back to the menu"}};

void CheckNeeds(const SceneClasses& scenes, const std::string& scene, std::span<const Need> needs,
                std::vector<std::string>& problems) {
  const auto classes = scenes.find(scene);
  if (classes == scenes.end()) return problems.push_back(fmt::format("scenes/{}.json is missing", scene));
  for (const auto& [class_name, otherwise] : needs) {
    if (classes->second.contains(class_name)) continue;
    problems.push_back(fmt::format("scenes/{}.json: there is no {}, so {}", scene, class_name, otherwise));
  }
}

void Gather(const Object& object, std::vector<const Object*>& objects) {
  objects.push_back(&object);
  for (const Object* child : object.Children()) Gather(*child, objects);
}

}  // namespace

void CheckScene(const std::vector<Ref<Object>>& roots, std::vector<std::string>& problems) {
  std::vector<const Object*> objects;
  for (const Object* root : roots) Gather(*root, objects);
  const auto count = [&](auto holds) { return std::ranges::count_if(objects, holds); };

  if (count([](const Object* object) { return object->Get<BonusManager>() != nullptr; }) > 1) {
    problems.push_back("a scene may have only one BonusManager");
  }
  if (count([](const Object* object) { return object->Get<camera_movement>() != nullptr; }) == 0) return;
  if (count([](const Object* object) { return object->Tag() == "MainCamera" && object->Get<Camera>(); }) == 0) {
    problems.push_back("the rail needs a camera with the tag MainCamera");
  }
  if (count([](const Object* object) { return object->Get<BonusManager>() != nullptr; }) == 0) return;
  if (count([](const Object* object) { return object->Tag() == "Cell"; }) == 0) {
    problems.push_back("without an object that has the tag Cell, no trigger fires");
  }
  if (count([](const Object* object) { return object->Name() == "Music"; }) == 0) {
    problems.push_back("without an object named Music, the mission is silent");
  }
}

void CheckGame(const SceneClasses& scenes, std::vector<std::string>& problems) {
  // Content without a boot scene is no whole game, as in the baker's tests.
  if (!scenes.contains(std::string(kBootScene))) return;
  CheckNeeds(scenes, std::string(kBootScene), kBootNeeds, problems);
  CheckNeeds(scenes, Missions::s_main_menu_scene_name, kMenuNeeds, problems);
  CheckNeeds(scenes, "Vantora_2_x_Global_Player_Data", kPlayerDataNeeds, problems);
  const std::string credits = Missions::FindMissionScene(MissionId::CREDITS, 1);
  for (const std::string& scene : CheckEvents(problems)) {
    CheckNeeds(scenes, scene, scene == credits ? std::span<const Need>(kCreditsNeeds) : kMissionNeeds, problems);
  }
}

}  // namespace vantora::bake
