/*
 * Drives the end of a mission, from victory or defeat to whatever comes next, and the saving when
 * the player quits. A victory waits out its delays and reaches `GameFinished`, which shows the
 * loading view for a frame if there is an instance and then runs `GameFinishedInternal`. That
 * clears the scene, saves, and picks one way out: the menu, another survival round, the event's
 * next part, or the result page. `QuitAsked` saves through the same helpers. `s_destroying_scene`
 * and `s_aplication_quit` are shared by both paths and keep one from saving again what the other
 * has saved.
 */
#include "game/core/globals.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/stores.h"
#include "engine/render/shader_values.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/damage_manager.h"
#include "game/core/global_player_data.h"
#include "game/core/input_my.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/core/quality_manager.h"
#include "game/destruction/bonus_manager.h"
#include "game/destruction/bonus_particler.h"
#include "game/enemies/gameplay_survival.h"
#include "game/hud/gui_hud.h"
#include "game/hud/gui_victory.h"
#include "game/menus/gui_main_menu.h"
#include "game/online/global_ex.h"
#include "game/online/qyr_ads.h"
#include "game/online/qyr_analytics.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"
#include "game/player/player_special_weapon.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

using enum GameFinishedReason;

void PostGrouped(std::string_view category, std::string_view label, int value) {
  QyrAnalytics::PostMissionEventGroupBy(category, label, value, 10, true, true);
}

void PostFlight(GameFinishedReason reason) {
  if (reason == GFR_GAME_OVER) {
    // The distance along z divided by the default speed gives the length of the flight in seconds
    // at that speed: 600 units at speed 20 post 30. A speed of 0.1 or less posts 0 instead of
    // dividing by almost nothing.
    const float flown = camera_movement::s_camera_pos.z - player_controller::cam_start_position.z;
    const float speed = camera_movement::s_default_speed;
    PostGrouped("GameOver", "x", speed > 0.1f ? ToInt(flown / speed) : 0);
  }
  if (const int coins = PlayerInventory::s_game_collected_coins; coins > 0) {
    QyrAnalytics::PostMissionEvent("Get_Mission_Coins", "RT_VICTORY_COINS", coins);
  }
  if (const int gems = PlayerInventory::s_game_collected_gems; gems > 0) {
    QyrAnalytics::PostMissionEvent("Get_Mission_Gems", "RT_VICTORY_GEMS", gems);
  }
}

void PostVictory() {
  QyrAnalytics::PostMissionEvent("Bombs_Count", Stats::GetLevelStats()->bombs_count);
  QyrAnalytics::OnMissionCompleted();
  QyrAnalytics::PostMissionEvent("Controls_" + InputMy::GetControllsName(player_controller::GetUsedControllsType()), 1);
  if (!PlatformUtils::IsStandalone()) {
    QyrAnalytics::PostMissionEvent(PlatformUtils::IsLandscape() ? "Orientation_Landscape" : "Orientation_Portrait", 1);
  }
  // The quality is posted as its distance from `Android_1`, so `Android_1` itself gives 0 and the
  // next ordinal 1.
  QyrAnalytics::PostEvent("Resolution",
                          fmt::format("R_{}x{}", PlatformUtils::GetScreenWidth(), PlatformUtils::GetScreenHeight()),
                          "Quality", Ordinal(QualityManager::s_settings_quality) - Ordinal(QualityPlatform::Android_1));
}

// Levels are posted as `upgrade + 1`, so an upgrade of 0 counts as 1. The weapon in use and the
// best available one are independent: the second is posted even if no plane is active.
void PostFirepower(GameFinishedReason reason) {
  const Ref<player_controller> player = player_controller::s_instance;
  if (!player) return;
  const Ref<PlayerPlaneModel> plane = player->GetActivePlaneModel();
  if (const Ref<PlayerSpecialWeapon> weapon = plane ? plane->GetFirepowerWeapon() : nullptr) {
    PostGrouped("Firepower_Weapon", NameOf(weapon->weapon_type), weapon->upgrade + 1);
    PostGrouped("Firepower_Reason", NameOf(reason), weapon->upgrade + 1);
    PostGrouped("Firepower_Plane", NameOf(plane->plane_type), weapon->upgrade + 1);
  }
  if (const Ref<PlayerSpecialWeapon> best = player->GetMaxAvailableFirepowerWeapon()) {
    PostGrouped("Firepower_Max", NameOf(best->weapon_type), best->upgrade + 1);
  }
}

// Ammo is restored before the inventory state is saved; in the other order the save would run on
// the ammo as it was before the restore.
void SaveBelongings() {
  Stats::SaveGlobalStats();
  if (PlayerInventory::s_instance) PlayerInventory::s_instance->RestoreEventClampedAmmo();
  if (player_controller::s_instance) player_controller::s_instance->SaveInventoryState();
}

// Only the event's own state depends on `ShouldSaveState`; XP, the device save and the flush
// follow for any reason given. The flush stays last so that it covers the writes before it.
void SaveResult(AchievementEx& event, GameFinishedReason reason) {
  if (event.ShouldSaveState(reason)) {
    // A static event keeps its best score: with 900 stored, a run of 700 leaves 900 and a run of
    // 1200 replaces it. For other events the score is saved as it stands.
    if (event.IsStaticEvent()) event.score = std::max(event.score, globals::s_player_score);
    event.SaveState();
    Achievements::CalcArcadeScoreSum();
  }
  PlayerInventory::AddMissionXP();
  CloudPrefsWrapper::SaveItemsOnDevice();
  Stores::Flush();
}

void SaveCheckpoint() {
  if (player_controller::s_instance) player_controller::s_instance->OnSaveCheckpointMultiMission();
  globals::s_load_check_point = true;
}

// A won round does not end the event, so this saves the event without asking `ShouldSaveState` and
// adds no mission XP. `m_level_win` has to be set before `OnSaveCheckPoint` runs, and the
// checkpoint flag before the mission is loaded again.
void ContinueSurvival(AchievementEx& event) {
  event.SaveState();
  SaveCheckpoint();
  if (const Ref<GameplaySurvival> survival = GameplaySurvival::s_instance) {
    survival->m_level_win = true;
    survival->OnSaveCheckPoint();
  }
  DamageManager::FinishedMultiMission();
  Missions::LoadPreparedMission();
}

/// False if the part that was played is the event's last.
bool ContinueWithNextPart(const AchievementEx& event) {
  const auto& parts = event.mission_part_list;
  // Parts are compared by address, so the active part must be the very object held in the list.
  const auto played = std::ranges::find(parts, Missions::GetActiveMissionPartData().Get(), &Ref<MissionPartData>::Get);
  // One test covers two cases. In a list of three, the second part is 2 from the end and goes on,
  // the third is 1 from it and stops. A part that is not in the list gives 0 and stops as well.
  if (parts.end() - played < 2) return false;
  SaveCheckpoint();
  // The next part must be prepared before `LoadPreparedMission`, which takes no argument saying
  // what to load.
  played[1]->mission_part.EventPrepareForLoading();
  DamageManager::FinishedMultiMission();
  DamageManager::Init();
  Missions::LoadPreparedMission();
  return true;
}

void LeaveForResultPage(GameFinishedReason reason) {
  // The event moves from "playing" to "played" in one step. From here on `s_event_playing` is
  // null, so a later `QuitAsked` finds nothing to save.
  GuiVictory::s_played_event_ptr = std::exchange(Achievements::s_event_playing, nullptr);
  if (PlayerInventory::s_instance) PlayerInventory::s_instance->ClearBonusUpgradesFromWeapons();
  QyrAnalytics::OnGetMissionCoins(PlayerInventory::s_game_collected_coins);
  QyrAnalytics::OnGetMissionGems(PlayerInventory::s_game_collected_gems);
  // This comes after the bonus upgrades are cleared from the weapons, so the levels posted are
  // those read after the clearing.
  PostFirepower(reason);
  QyrAds::ShowBannerAds();
  Missions::LoadMainMenu();
}

}  // namespace

void globals::OnStart() {
  if (Missions::s_main_menu_loaded) PlayerInventory::OnMenuStarted();
  if (player_controller::s_instance) player_controller::s_instance->StartInitPlayer();
  if (const Ref<player_controller> second = player_controller::s_instance_player_2) {
    // The second player is initialized while its root has not yet been switched off here.
    second->StartInitPlayer();
    second->GetObject().Root().SetActive(false);
  }

  const Ref<MissionPartData> tuning = Missions::GetActiveMissionPartData();
  // The time scale starts at the lower end of its range. Without part data both ends are 1, which
  // leaves the game at normal speed.
  s_game_time_scale = s_game_time_scale_min = tuning ? tuning->speed_min : 1;
  s_game_time_scale_max = tuning ? tuning->speed_max : 1;
  s_mission_time = 0;
  ShaderGlobals().SetFloat("_QyrWindZoneIntensityGlobal", 0);
  StartRoutine(StopActivityIndicatorCR());
}

Routine globals::StopActivityIndicatorCR() {
  for (int frame = 0; frame < 5; ++frame) co_await NextFrame();
  PlatformUtils::StopActivityIndicator();
}

void globals::OnGameStartedFromMainMenu() {
  ClearScoreAndDistance();
  PlayerInventory::OnGameStarted();
  DamageManager::Init(true);
  DeactivateStaticPlayer();
  s_shop_visible = true;
}

void globals::ClearScoreAndDistance() { s_player_score = s_traveled_distance = 0; }

void globals::DeactivateStaticPlayer() {
  BulletsManager::DeactivateBulletsOnLevelExit();
  if (GlobalPlayerData::s_instance) GlobalPlayerData::s_instance->DeactivateStaticPlayer();
}

void globals::MissionVictory(float bonus_delay, Ref<Object> bonus_transform, bool spawn_bonus, float victory_delay) {
  // The flag is set before the routine starts, so further calls during the delays neither spawn a
  // second bonus nor finish the mission twice.
  if (std::exchange(m_inside_mission_victory_cr, true)) return;
  StartRoutine(MissionVictoryCR(bonus_delay, bonus_transform, spawn_bonus, victory_delay));
}

Routine globals::MissionVictoryCR(float bonus_delay, Ref<Object> bonus_transform, bool spawn_bonus,
                                  float victory_delay) {
  co_await Seconds(bonus_delay);
  if (spawn_bonus && BonusManager::s_instance) BonusManager::s_instance->SpawnBossBonus(bonus_transform);
  // Both delays count from the start of the routine. With a bonus delay of 2 and a victory delay
  // of 5, it waits 2 and then 3 seconds. If the victory delay is the shorter one, the second wait
  // is 0 and the victory comes right after the bonus.
  co_await Seconds(std::max(victory_delay - bonus_delay, 0.f));
  if (!GuiMainMenu::s_initialized) co_return;
  const Ref<GameplaySurvival> survival = GameplaySurvival::s_instance;
  // A survival victory needs the mode, an instance and an active object; if one of them fails, the
  // victory counts as an arcade one.
  GameFinished(IsSurvival() && survival && survival->GetObject().IsActive() ? GFR_SURVIVAL_VICTORY
                                                                            : GFR_ARCADE_VICTORY);
}

void globals::GameFinished(GameFinishedReason reason) {
  // Showing the loading view takes a routine, and a routine needs an instance to run on. Without
  // one the mission is finished at once.
  if (s_instance) return s_instance->ShowLoading(reason);
  GameFinishedInternal(reason);
}

void globals::ShowLoading(GameFinishedReason reason) { StartRoutine(ShowLoadingCR(reason)); }

Routine globals::ShowLoadingCR(GameFinishedReason reason) {
  PlatformUtils::StartActivityIndicator();
  GuiHud::ShowLoading();
  // The frame in between lets the loading view appear before the saving and scene loading begin.
  co_await NextFrame();
  GameFinishedInternal(reason);
}

// Belongings are saved before the ways part, so a survival round that goes on has them saved too.
// The event's result is saved before the next part or the result page is chosen, so each finished
// part is stored even if the player quits in the next one.
void globals::GameFinishedInternal(GameFinishedReason reason) {
  // The game is closing, and a mission in flight was saved when it was asked to.
  if (s_aplication_quit) return;
  // Only `LeaveForResultPage` sets this again, so on the other ways out it stays null.
  GuiVictory::s_played_event_ptr = nullptr;
  // Whatever goes wrong in clearing the scene must not keep the player's progress from being saved.
  RunGuarded(s_instance, [] {
    DeactivateStaticPlayer();
    if (BonusParticler::s_instance) BonusParticler::s_instance->DeactivateOnLevelExit();
    GuiHud::ClearEnemyHealthHud();
  });
  // From here on `QuitAsked` no longer saves, because this method does.
  s_destroying_scene = true;

  const Ref<AchievementEx> event = Achievements::s_event_playing;
  // Without an event, or in the credits, there is no result to keep: nothing is saved and the
  // reason becomes an exit, whatever was passed in.
  if (!event || Missions::s_mission_id == MissionId::CREDITS) {
    s_game_finished_reason = GFR_EXIT;
    Clock::SetScale(1);
    return Missions::LoadMainMenu();
  }

  SaveBelongings();
  if (reason == GFR_SURVIVAL_VICTORY) {
    // Survival goes on with another round unless the event allows one pass. A one-pass event is
    // saved and posted as a game over, even though the round was won.
    if (!event->HasEventFlag(EventFlag::EF_ONE_PASS)) return ContinueSurvival(*event);
    reason = GFR_GAME_OVER;
  }
  s_game_finished_reason = reason;
  SaveResult(*event, reason);
  Clock::SetScale(1);

  PostFlight(reason);
  if (reason == GFR_ARCADE_VICTORY) {
    // Going on to the next part returns before `PostVictory`, so completion is posted once, after
    // the last part.
    if (ContinueWithNextPart(*event)) return;
    PostVictory();
  } else {
    QyrAnalytics::OnMissionFailed(NameOf(reason));
  }
  LeaveForResultPage(reason);
}

void globals::GameExitStatic() {
  // The instance is tested first, so without one the quit flag stays unset. With one, the exchange
  // lets the quit routine start a single time.
  if (s_instance && !std::exchange(s_aplication_quit, true)) s_instance->StartRoutine(s_instance->GameExitCR());
}

void globals::QuitAsked() {
  const Ref<AchievementEx> event = Achievements::s_event_playing;
  if (event && !s_destroying_scene && !s_aplication_quit && Missions::s_mission_id != MissionId::CREDITS) {
    // Set before saving, so that being asked again does not save twice. If a mission end has
    // already set it, its result is being saved there and only the quitting is left to do.
    s_destroying_scene = true;
    SaveBelongings();
    s_game_finished_reason = GFR_EXIT;
    SaveResult(*event, GFR_EXIT);
  }
  // Without a hub, as while booting, nothing else would ever end the game.
  if (!s_instance) return GlobalEx::ApplicationQuit();
  GameExitStatic();
}

Routine globals::GameExitCR() {
  Stores::Flush();
  co_await NextFrame();
  GlobalEx::ApplicationQuit();
}

}  // namespace vantora
