/*
 * Takes a playthrough from the main menu into a mission by calling the game's own menu objects and
 * stepping frames until each change shows. OpenMission leads up to the mission's scene, and
 * CloseShop then leaves the pre-flight shop and waits until play is no longer paused.
 * GrantSuitableFirepower steps no frames and needs a player_controller to exist already. Each wait
 * is bounded, and one that runs out ends in a ScriptError.
 */
#include "drive/mission_start.h"

#include "drive/playthrough.h"
#include "drive/values.h"
#include "engine/world/scene.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/menus/gui_events.h"
#include "game/menus/gui_main_menu.h"
#include "game/menus/gui_shop.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {
namespace {

// In frames, as many as 30 seconds of play take.
constexpr int kPatience = 30 * Playthrough::kFramesPerSecond;
/// The menu and the shop each take a few frames to settle after they appear.
constexpr int kSettlingFrames = 20;

void Await(Playthrough& playthrough, const std::string& what, const std::function<bool()>& condition) {
  if (!playthrough.StepUntil(condition, kPatience)) throw ScriptError(what + " never came");
  playthrough.Step(kSettlingFrames);
}

void Unlock(AchievementEx& event) {
  if (event.IsUnlocked()) return;
  const int index = event.GetFirstMissionPartIx();
  // Only a campaign part beyond the unlocked ones needs the arcade unlock: with parts unlocked up
  // to 3 and the last campaign part at 20, 5 gets it, while 2 and 25 get just the flag below.
  if (index > Missions::GetUnlockedMissionPartIx() && index <= Missions::s_last_campaign_mission_ix) {
    event.GetFirstMissionPartData()->mission_part.ArcadeUnlock();
  }
  event.SetEventFlag(EventFlag::EF_PLAYED);
}

/// Through the map, which would otherwise put its own choice back.
void Select(Playthrough& playthrough, const std::string& event_id) {
  if (!GuiEvents::s_instance) throw ScriptError("the menu has no map");
  const auto is_selected = [&] { return Achievements::s_event_playing == Achievements::GetEvent(event_id); };
  GuiEvents::s_instance->UpdateGuiAll();
  GuiEvents::s_instance->SelectEvent(event_id);
  playthrough.Step(kSettlingFrames);
  // An event may be offered only under another difficulty, so this cycles at most once for each
  // one, a second of frames apart, and stops as soon as the event is the one playing.
  for (std::size_t turn = 0; turn < ValuesOf<eDifficulty>().size() && !is_selected(); ++turn) {
    GuiEvents::s_instance->OnSelectNextDifficultyCycled();
    playthrough.Step(Playthrough::kFramesPerSecond);
  }
  if (!is_selected()) throw ScriptError("the map does not select " + event_id);
}

}  // namespace

void OpenMission(Playthrough& playthrough, const std::string& event_id) {
  // The event is part of the condition because it is dereferenced right after the wait.
  Await(playthrough, "a menu that offers " + event_id,
        [&] { return GuiMainMenu::s_instance && !Scenes::IsLoading() && Achievements::GetEvent(event_id); });
  const Ref<AchievementEx> event = Achievements::GetEvent(event_id);
  Unlock(*event);
  Select(playthrough, event_id);
  GuiMainMenu::s_instance->StartRoutine(GuiMainMenu::s_instance->LoadPreparedMission());

  const std::string scene = Missions::FindMissionScene(Missions::s_mission_id, Missions::s_mission_part);
  Await(playthrough, "the mission's scene", [&] { return Scenes::CurrentName() == scene; });
}

void GrantSuitableFirepower() {
  const Ref<PlayerSpecialWeapon> firepower = player_controller::s_instance->GetMaxAvailableFirepowerWeapon();
  if (!firepower) throw ScriptError("the plane has no firepower weapon");
  // Never lowers an upgrade: 4 stays 4 where 2 would suit.
  firepower->upgrade = std::max(firepower->upgrade, firepower->GetSuitableUpgrade());
  firepower->UpdateWeaponByUpgrade();
}

void CloseShop(Playthrough& playthrough) {
  if (!GuiShop::s_instance) throw ScriptError("there is no pre-flight shop");
  GuiShop::s_instance->OnHideShop();
  // Not through Await, whose settling frames would let play run on before the caller regains
  // control.
  if (!playthrough.StepUntil([] { return !player_controller::s_paused; }, kPatience))
    throw ScriptError("play never began");
}

}  // namespace vantora
