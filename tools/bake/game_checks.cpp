/*
 * Finds content that loads without an error but would break play, and describes each case in a
 * line of text. CheckTree applies the rules for single components, and CheckScene adds those for a
 * scene as a whole. CheckGame looks across scenes, comparing the classes each one holds with
 * tables of needs, and reads some scenes, texts and settings again from their files. All three
 * append to the caller's list and carry on after a problem, so that one run can report many.
 */
#include "bake/game_checks.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "bake/event_checks.h"
#include "engine/input/bindings.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_language_table.h"
#include "engine/ui/ui_push_button.h"
#include "engine/ui/ui_text_reader.h"
#include "engine/ui/ui_tween.h"
#include "engine/world/content_reader.h"
#include "game/core/global_player_data.h"
#include "game/core/gui_loading_main_menu.h"
#include "game/core/gui_loading_screen.h"
#include "game/core/layers.h"
#include "game/core/missions.h"
#include "game/destruction/bonus_manager.h"
#include "game/destruction/destroyable.h"
#include "game/enemies/enemy_info.h"
#include "game/hud/gui_reward.h"
#include "game/hud/gui_rewards_package.h"
#include "game/menus/gui_plane_selection.h"
#include "game/online/billing_item.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora::bake {
namespace {

constexpr std::string_view kPlayerDataScene = "Vantora_2_x_Global_Player_Data";

/// A class without which a scene fails silently, and how.
struct Need {
  // Has to match the name under which SceneClasses lists the class, or the need is reported as
  // unmet.
  std::string_view class_name;
  // Completes a sentence, as in "there is no InputMy, so keys and pads are dead", and is worded to
  // follow "so".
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
// Asked of each scene that a row of the event list leads to, except the credits.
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
  // A missing scene gives this one line, in place of one for each of its needs.
  if (classes == scenes.end()) return problems.push_back(fmt::format("scenes/{}.json is missing", scene));
  for (const auto& [class_name, otherwise] : needs) {
    if (classes->second.contains(class_name)) continue;
    problems.push_back(fmt::format("scenes/{}.json: there is no {}, so {}", scene, class_name, otherwise));
  }
}

// Lists a parent before its children, at any depth. The pointers are borrowed, so the list must
// not outlive the roots.
void Gather(const Object& object, std::vector<const Object*>& objects) {
  objects.push_back(&object);
  for (const Object* child : object.Children()) Gather(*child, objects);
}

/// Whether a press of the button under `root` calls `method`.
bool Calls(const Object* root, std::string_view method) {
  // A root that is not set, or has no button below it, counts as not calling the method, so the
  // callers need no test of their own for that. Inactive buttons count as well, since a menu may
  // switch them on later.
  const Ref<UIPushButton> button = root ? root->GetInTree<UIPushButton>(Inactive::kInclude) : nullptr;
  return button && std::ranges::any_of(button->on_click.bindings,
                                       [&](const Binding& binding) { return binding.method == method; });
}

/// The pre-flight shop's PLAY starts the mission, and its way back is the only one out of an event whose plane the
/// player does not own.
void CheckShop(const GuiPlaneSelection& shop, std::vector<std::string>& problems) {
  // The two buttons matter only in the shop that opens before a mission; a shop without this flag
  // is left alone.
  if (!shop.in_game_plane_selection) return;
  if (!Calls(shop.upgrade_button_root, "OnHideShop")) {
    problems.push_back(shop.GetObject().Path() + ": upgrade_button_root must call OnHideShop, or no mission begins");
  }
  if (!Calls(shop.exit_to_menu_button_root, "OnExitToMainMenu")) {
    problems.push_back(shop.GetObject().Path() +
                       ": exit_to_menu_button_root must call OnExitToMainMenu, or a plane not owned traps the player");
  }
}

/// The shop offers the first model to a new player, who owns nothing else.
void CheckFirstPlane(const player_controller& player, std::vector<std::string>& problems) {
  // Without a first model there is no plane type to compare, and front() must not be called on an
  // empty list.
  if (player.plane_models_list.empty() || !player.plane_models_list.front()) return;
  if (player.plane_models_list.front()->plane_type != PlayerPlaneType::PPT_CORSAIR) {
    problems.push_back(player.GetObject().Path() + ": the first of plane_models_list must be the PPT_CORSAIR");
  }
}

/// Without a single event switched on the registry never builds its lists, and the map stays empty.
void CheckEventRegistry(const Achievements& registry, std::vector<std::string>& problems) {
  const auto events = registry.GetObject().GetAllInTree<AchievementEx>(Inactive::kInclude);
  // Looks at the object's own switch and not at its parents'. With no events at all none_of is
  // true, so an empty registry is reported too.
  if (std::ranges::none_of(events, [](const AchievementEx* event) { return event->GetObject().IsActiveSelf(); })) {
    problems.push_back(registry.GetObject().Path() + ": needs at least one active AchievementEx below it");
  }
}

/// An event holds up to three rewards, and one without a widget of its own is never paid.
void CheckRewardLadder(const GuiRewardsPackage& ladder, std::vector<std::string>& problems) {
  constexpr std::size_t kRewards = 3;
  const auto& widgets = ladder.gui_rewards_list;
  // A gap anywhere in the list is an error, even after the third: four entries of which the last
  // is null are reported.
  if (widgets.size() < kRewards || std::ranges::count(widgets, nullptr) > 0) {
    problems.push_back(ladder.GetObject().Path() + ": gui_rewards_list needs a widget for each of three rewards");
  }
}

/// With a fade-in, the loading screen waits for its tween to say that it has ended, and would wait for ever.
void CheckLoadingFade(const gui_loading_screen& screen, const std::vector<const Object*>& objects,
                      std::vector<std::string>& problems) {
  if (!screen.use_tween_fade_in) return;
  // The tween may sit on any object of the tree, which is why the whole list is passed in. Its
  // binding must name this very screen as the target, as a call to another one would not end this
  // wait.
  const auto ends_fade = [&](const Object* object) {
    const Ref<UITween> tween = object->Get<UITween>();
    return tween && std::ranges::any_of(tween->on_finished.bindings, [&](const Binding& binding) {
             return binding.method == "OnLoadLevel" && binding.target == &screen;
           });
  };
  if (std::ranges::none_of(objects, ends_fade)) {
    problems.push_back(screen.GetObject().Path() +
                       ": with use_tween_fade_in, a tween's on_finished must call its OnLoadLevel, or no level loads");
  }
}

/// A plane that is shot down falls only if it knows itself for one and has a body of its own.
void CheckEnemyPlane(const EnemyInfo& enemy, std::vector<std::string>& problems) {
  // Only these two types are held to the rule; other enemies may leave both fields unset.
  if (enemy.enemy_type != eEnemyType::AIRPLANE && enemy.enemy_type != eEnemyType::BOMBER) return;
  // The hull is looked for on child_obj itself. If there is none, there is nothing to test and no
  // problem is added.
  const Ref<destroyable> hull = enemy.child_obj ? enemy.child_obj->Get<destroyable>() : nullptr;
  if (hull && (!hull->is_plane || !hull->physical_self)) {
    problems.push_back(enemy.GetObject().Path() +
                       ": a plane's destroyable needs is_plane and physical_self, or it never falls");
  }
}

/// The rig is moved to the hub at each mission, so only a controller on a child keeps its height above the hub.
void CheckPlayerRig(const GlobalPlayerData& data, std::vector<std::string>& problems) {
  const Object* rig = data.player_instance;
  if (!rig) return problems.push_back(data.GetObject().Path() + ": player_instance is not set");
  // The search starts at the rig itself, so it can return a controller that sits on the rig. The
  // comparison below turns that case down.
  const Ref<player_controller> player = rig->GetInTree<player_controller>(Inactive::kInclude);
  if (!player || &player->GetObject() == rig) {
    problems.push_back(data.GetObject().Path() +
                       ": player_instance must be a parent with the player_controller on a child");
  }
}

/// A named input that the game reads. Unbound, it reads as never pressed, and nothing says so. The bomb needs no
/// name: its keys are fixed.
struct Control {
  // Decides which part of a binding IsBound looks at: the two sets of keys, the analog source or
  // the button's keys.
  enum Kind { kKeyAxis, kMotion, kButton } kind;
  std::string_view name;
  std::string_view otherwise;
};

// The names must be spelt as in the settings, spaces and capitals included, because IsBound
// compares them exactly.
constexpr Control kControls[] = {{Control::kKeyAxis, "Horizontal", "keys cannot steer"},
                                 {Control::kKeyAxis, "Vertical", "keys cannot steer"},
                                 {Control::kMotion, "Mouse X", "the mouse cannot steer"},
                                 {Control::kMotion, "Mouse Y", "the mouse cannot steer"},
                                 {Control::kButton, "SuperWeapon", "the super weapon never fires by key"},
                                 {Control::kButton, "TailGunner", "the tail gunner never comes by key"},
                                 {Control::kButton, "swReserved", "no key leads to the map's next new event"}};

// Takes the first entry that has the name and ignores later ones. An entry alone is not enough: it
// must also have something that can move or press it.
bool IsBound(const InputBindings& bindings, const Control& control) {
  if (control.kind == Control::kButton) {
    const auto button = std::ranges::find(bindings.buttons, control.name, &InputBindings::Button::name);
    return button != bindings.buttons.end() && !button->keys.empty();
  }
  const auto axis = std::ranges::find(bindings.axes, control.name, &InputBindings::Axis::name);
  if (axis == bindings.axes.end()) return false;
  // Keys must lead both ways: a "Horizontal" with positive keys but no negative ones counts as
  // unbound. For motion the keys are not looked at.
  return control.kind == Control::kMotion ? axis->analog != Analog::None
                                          : !axis->negative.empty() && !axis->positive.empty();
}

/// Calls `inspect` with each root of a scene, read but not created.
void ForEachRoot(std::string_view scene, const std::function<void(const Object&)>& inspect) {
  const std::string file = Resources::Locate("scenes", scene, {".json"});
  // Silent, because CheckGame reports a missing scene through CheckNeeds already.
  if (file.empty()) return;
  for (const Ref<Object>& root : ReadScene(Resources::ReadFile(file), file)) {
    inspect(*root);
    // The root is gone once `inspect` returns, so `inspect` must copy what it wants to keep and
    // hold no pointers.
    DestroyNow(root);
  }
}

/// A new player owns only the planes that cost nothing, and the shop starts at the first.
void CheckFirstPlaneOwned(std::vector<std::string>& problems) {
  // Filled from the boot scene, which has to be read first, since the planes of the second scene
  // are looked up in it. Type and price are copied because the items do not outlive the first
  // pass.
  std::vector<std::pair<BillingItemType, int>> prices;
  ForEachRoot(kBootScene, [&](const Object& root) {
    for (const BillingItem* item : root.GetAllInTree<BillingItem>(Inactive::kInclude))
      prices.emplace_back(item->item_type, item->price);
  });
  ForEachRoot(kPlayerDataScene, [&](const Object& root) {
    for (const PlayerPlaneModel* model : root.GetAllInTree<PlayerPlaneModel>(Inactive::kInclude)) {
      // Only the plane that CheckFirstPlane wants at the head of the list matters here. With
      // BIT_NONE it is tied to no store item, so there is no price to look up.
      if (model->plane_type != PlayerPlaneType::PPT_CORSAIR || model->billing_item_type == BillingItemType::BIT_NONE)
        continue;
      const auto item = std::ranges::find(prices, model->billing_item_type, &std::pair<BillingItemType, int>::first);
      // An item that the boot scene does not hold is passed over. One with a price of 0 is right,
      // and any other price, such as 500, is reported.
      if (item != prices.end() && item->second != 0) {
        problems.push_back(fmt::format("the store item {} must cost nothing: a new player owns no other plane",
                                       NameOf(model->billing_item_type)));
      }
    }
  });
}

/// Texts that the code asks for by name. A missing one shows its key.
void CheckTextKeys(std::vector<std::string>& problems) {
  // From the file itself: a loaded table is kept, and would hide a change to it.
  const std::string file = Resources::Locate(TextAsset::kFolder, UILanguageTable::kResource, {".tsv"});
  // Without the file the text is empty, so each wanted key is reported as missing.
  const std::string text = file.empty() ? "" : Resources::ReadFile(file);
  std::set<std::string> keys;
  UITextReader reader(text);
  while (const std::vector<std::string>* cells = reader.ReadTabSV()) {
    // The first cell of a row is its key; the others are not needed here.
    if (!cells->empty()) keys.insert(cells->front());
  }
  std::vector<std::string> wanted = {"SID_Not_Connected_Google_Play"};
  constexpr int kRanks = 20;
  // The number is padded to two digits, giving SID_Rank_01 to SID_Rank_20, so 21 keys are wanted
  // in all.
  for (int rank = 1; rank <= kRanks; ++rank) wanted.push_back(fmt::format("SID_Rank_{:02}", rank));
  for (const std::string& key : wanted) {
    if (!keys.contains(key))
      problems.push_back(fmt::format("texts/{}: there is no text \"{}\"", UILanguageTable::kResource, key));
  }
}

void CheckInputBindings(std::vector<std::string>& problems) {
  const std::string file = Resources::Locate("settings", "input", {".json"});
  InputBindings bindings;
  // If there is no file, the bindings stay as InputBindings makes them, and those are what the
  // loop tests.
  if (!file.empty()) ReadRecord(Resources::ReadFile(file), file, bindings);
  for (const Control& control : kControls) {
    if (IsBound(bindings, control)) continue;
    problems.push_back(fmt::format("settings/input: {} is not bound, so {}", control.name, control.otherwise));
  }
}

}  // namespace

// All objects are gathered before any is checked, because the rule for the loading screen has to
// search the whole tree. The checks are independent: an object with several of these components
// goes through each that applies.
void CheckTree(const std::vector<Ref<Object>>& roots, std::vector<std::string>& problems) {
  std::vector<const Object*> objects;
  for (const Object* root : roots) Gather(*root, objects);
  for (const Object* object : objects) {
    if (const Ref<GuiPlaneSelection> shop = object->Get<GuiPlaneSelection>()) CheckShop(*shop, problems);
    if (const Ref<player_controller> player = object->Get<player_controller>()) CheckFirstPlane(*player, problems);
    if (const Ref<Achievements> registry = object->Get<Achievements>()) CheckEventRegistry(*registry, problems);
    if (const Ref<GuiRewardsPackage> ladder = object->Get<GuiRewardsPackage>()) CheckRewardLadder(*ladder, problems);
    if (const Ref<gui_loading_screen> screen = object->Get<gui_loading_screen>())
      CheckLoadingFade(*screen, objects, problems);
    if (const Ref<EnemyInfo> enemy = object->Get<EnemyInfo>()) CheckEnemyPlane(*enemy, problems);
    if (const Ref<GlobalPlayerData> data = object->Get<GlobalPlayerData>()) CheckPlayerRig(*data, problems);
  }
}

// The rules narrow in steps. The first holds for any scene, the next for those with a
// camera_movement, and the rest only for those that have a BonusManager as well. Each early return
// therefore means that the remaining rules do not apply, not that something failed.
void CheckScene(const std::vector<Ref<Object>>& roots, std::vector<std::string>& problems) {
  CheckTree(roots, problems);
  std::vector<const Object*> objects;
  for (const Object* root : roots) Gather(*root, objects);
  const auto count = [&](auto holds) { return std::ranges::count_if(objects, holds); };

  // Counts objects, and comes before the early returns so that it also covers scenes without a
  // rail.
  if (count([](const Object* object) { return object->Get<BonusManager>() != nullptr; }) > 1) {
    problems.push_back("a scene may have only one BonusManager");
  }
  if (count([](const Object* object) { return object->Get<camera_movement>() != nullptr; }) == 0) return;
  // Tag and Camera must be on the same object; a tagged object without a Camera does not count.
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
  // A trigger lets things pass through, so an object needs at least one collider that is not a
  // trigger, besides lying on a layer of kLandingMask. The message below spells the layers out by
  // hand, so a change to the mask has to be made there too.
  const auto lands_on = [](const Object* object) {
    return kLandingMask.Has(object->Layer()) &&
           std::ranges::any_of(object->GetAll<Collider>(), [](const Collider* collider) { return !collider->trigger; });
  };
  if (count(lands_on) == 0) {
    problems.push_back(
        "nothing solid lies on a landing layer (0, 4, 16, 20, 21 or 23), so bombs and wrecks never land");
  }
  // Drops are shared out over the way from the camera to the BonusManager.
  const auto camera =
      std::ranges::find_if(objects, [](const Object* object) { return object->Get<camera_movement>(); });
  // Neither search can come back empty, as the early returns above have dealt with scenes that
  // lack a camera_movement or a BonusManager. Moving this block above them would dereference the
  // end of the list.
  const auto drops = std::ranges::find_if(objects, [](const Object* object) { return object->Get<BonusManager>(); });
  // The way runs along z, and standing level is not enough: with the camera at 0, a manager at 0
  // is reported and one at 3000 passes.
  if ((*drops)->Position().z <= (*camera)->Position().z) {
    problems.push_back("the BonusManager must stand at the level's end, ahead of the camera, or nothing ever drops");
  }
}

void CheckGame(const SceneClasses& scenes, std::vector<std::string>& problems) {
  // Content without a boot scene is no whole game, as in the baker's tests.
  if (!scenes.contains(std::string(kBootScene))) return;
  // From here on the content is taken for a whole game, so a missing menu or player data scene is
  // itself a problem.
  CheckNeeds(scenes, std::string(kBootScene), kBootNeeds, problems);
  CheckInputBindings(problems);
  CheckNeeds(scenes, Missions::s_main_menu_scene_name, kMenuNeeds, problems);
  CheckNeeds(scenes, std::string(kPlayerDataScene), kPlayerDataNeeds, problems);
  CheckFirstPlaneOwned(problems);
  CheckTextKeys(problems);
  // The credits can be reached through an event row like a mission, so their scene has to be known
  // by name to be told apart in the loop.
  const std::string credits = Missions::FindMissionScene(MissionId::CREDITS, 1);
  // CheckEvents runs once, before the first pass of the loop, so its own problems are listed ahead
  // of those of the scenes it returns.
  for (const std::string& scene : CheckEvents(problems)) {
    // The two tables differ in length and so in type; making one a span lets both branches of the
    // choice agree.
    CheckNeeds(scenes, scene, scene == credits ? std::span<const Need>(kCreditsNeeds) : kMissionNeeds, problems);
  }
}

}  // namespace vantora::bake
