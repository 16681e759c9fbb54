/*
 * Brings the menu up in stages and reacts to the mission the player returns from. OpenFirstPage
 * opens the main page, then perhaps a result page over it, and prepares silent music; a frame
 * later FinishStartUp unlocks and selects missions, checks the rank and starts the fade-in. The
 * finish reason and the played event are class-level state left by the mission: OpenResultPage
 * reads them first, and SelectMissionItem then clears the reason. Separate routines handle the
 * video ad badge, the rank-up page and the unlock effect.
 */
#include "game/menus/gui_main_menu.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/platform/device.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/globals.h"
#include "game/core/gui_my.h"
#include "game/core/gui_settings.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/hud/gui_victory.h"
#include "game/hud/hud_helpers.h"
#include "game/menus/gui_achievements.h"
#include "game/menus/gui_airplane.h"
#include "game/menus/gui_events.h"
#include "game/menus/gui_menu_page.h"
#include "game/menus/gui_mission_item.h"
#include "game/online/event_manager.h"
#include "game/online/notifications_wrapper.h"
#include "game/online/qyr_analytics.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"
#include "game/progress/cloud_prefs_wrapper.h"
#include "game/progress/player_inventory.h"
#include "game/progress/stats.h"

namespace vantora {

namespace {

using enum eGuiMenuPageType;
using enum GameFinishedReason;

// While one of these is open after start-up, event loading stays disabled.
constexpr eGuiMenuPageType kResultPages[] = {GMP_ARCADE_VICTORY, GMP_GAME_OVER, GMP_SURVIVAL_VICTORY,
                                             GMP_EVENT_VICTORY};

bool IsOnMainPage() { return GuiMenuPage::s_active_page_type == GMP_MAIN_MENU; }

bool CollectedAnything() {
  return PlayerInventory::s_game_collected_coins > 0 || PlayerInventory::s_game_collected_gems > 0 ||
         Stats::GetLevelStats()->GetValue(eEnemyType::STARS) >= 1;
}

/// Only a mission of the map can be lost: survival and live events always end in a result. Nothing for no page.
std::optional<GameFinishedReason> ReasonToShow(GameFinishedReason reason, const AchievementEx& event) {
  // Any other reason is shown as it is.
  if (reason != GFR_GAME_OVER && reason != GFR_EXIT) return reason;
  if (event.game_mode == eGameMode::GM_SURVIVE) return GFR_SURVIVAL_VICTORY;
  if (!event.IsStaticEvent()) return GFR_EVENT;
  // Leaving a map mission with nothing collected opens no page, while leaving it with a single
  // coin shows the game-over result.
  return reason == GFR_GAME_OVER || CollectedAnything() ? std::optional(GFR_GAME_OVER) : std::nullopt;
}

void PostDeviceFact(std::string_view category, std::string text) {
  if (text.empty()) return;
  // Each listed character becomes its own underscore, so "Model A-1 (x)" is posted as
  // "Model_A_1__x_".
  std::ranges::replace_if(
      text, [](char c) { return std::string_view(" ().,-+").find(c) != std::string_view::npos; }, '_');
  QyrAnalytics::PostEvent(category, text, "x", 1);
}

}  // namespace

Routine GuiMainMenu::StartUpCR() {
  OpenFirstPage();
  co_await NextFrame();
  FinishStartUp();
  co_await Seconds(1);
  // Tested once per menu: if there are no ads at this moment, the badge is not watched until the
  // next start-up.
  if (QyrAds::HasAds() && Missions::IsIAPUnlocked()) StartRoutine(CheckVideoAdAvailableCR());
}

void GuiMainMenu::OpenFirstPage() {
  // The value is class-level and may still name a page of the last menu. If that were the main
  // menu, ActivateMenuPage below would ignore the request.
  GuiMenuPage::s_active_page_type = GMP_NONE;
  // Sounds stay mute until MusicAndSoundsFadeInCR raises them.
  gui_settings::SetSoundVolume(0);
  gui_airplane::Deactivate();
  FitSafeArea();
  UpdateOrientationIcon();
  if (const auto input = GetObject().GetInTree<UIInputCamera>()) AddSharedKeyBindings(*input);
  if (s_first_time) Missions::LoadLastPlayedMissionPart();

  // Opened before any result page, so that it lies beneath it on the stack and BACK leads here.
  ActivateMenuPage(GMP_MAIN_MENU);
  PlayerInventory::LoadXP();
  PlayerInventory::LoadGems();
  PlayerInventory::UpdateScoreMP();
  // Takes the rank already held as the baseline once XP is loaded, so the first menu does not
  // celebrate it. Later menus keep the old value and can notice a rise.
  if (s_first_time) s_last_rank = PlayerInventory::GetRank();

  const MusicChoice music = OpenResultPage();
  // A download would replace the record that the result page shows.
  if (std::ranges::count(kResultPages, GuiMenuPage::s_active_page_type) == 0) EventManager::s_load_enabled = true;
  PrepareMusic(music);
  UpdateGui();
}

void GuiMainMenu::FitSafeArea() {
  if (!safe_area || !PlatformUtils::IsLandscape() || !PlatformUtils::CanUseSafeArea()) return;
  const Rect safe = PlatformUtils::GetScreenSafeAreaRelativeRect();
  safe_area->SetAnchorRelative(UISide::kLeft, safe.x);
  // The right side is anchored from the same left origin: x 0.05 and width 0.9 give 0.05 and 0.95.
  safe_area->SetAnchorRelative(UISide::kRight, safe.x + safe.width);
}

GuiMainMenu::MusicChoice GuiMainMenu::OpenResultPage() {
  const MusicChoice menu_music{main_menu_music, main_menu_music_seek};
  if (!GuiVictory::s_played_event_ptr || !gui_event_victory) return menu_music;
  const GameFinishedReason reason = globals::s_game_finished_reason;
  const auto shown = ReasonToShow(reason, *GuiVictory::s_played_event_ptr);
  if (!shown) return menu_music;

  // Set before the page opens, so the page has its reason when it is activated.
  gui_event_victory->SetGameFinishedReason(*shown);
  ActivateMenuPage(GMP_EVENT_VICTORY);
  // The music follows the original reason, not the shown one. A survival run that ends in
  // GFR_GAME_OVER gets victory music, while a mission left with coins shows game over but keeps
  // the menu music.
  if (reason != GFR_ARCADE_VICTORY && reason != GFR_GAME_OVER) return menu_music;
  return shown == GFR_GAME_OVER ? MusicChoice{game_over_music, game_over_music_seek}
                                : MusicChoice{victory_music, victory_music_seek};
}

void GuiMainMenu::PrepareMusic(MusicChoice music) {
  constexpr float kInaudible = 0.000001f;
  const Ref<SoundSource> source = music.source;
  if (!source) return;
  gui_settings::SetMusic(source);
  // The volume has to be noted before it is lowered below.
  gui_settings::SetOriginalMusicVolume(source->volume);
  source->ignore_listener_volume = true;
  source->volume = kInaudible;
  // The clip may be missing until this message loads it, so it is tested again before seeking.
  if (!source->clip) source->GetObject().Send("LoadAudioClip");
  if (source->clip && music.seek != 0) source->Seek(music.seek);
}

void GuiMainMenu::FinishStartUp() {
  GetObject().Broadcast("ResetAnchors");
  // Runs after OpenResultPage, which still needs the finish reason that this call clears.
  SelectMissionItem();
  Achievements::UpdateAchNotifNumber();
  if (std::exchange(s_first_time, false)) {
    PostDeviceFact("DeviceModel", Device::Model());
    PostDeviceFact("OperatingSystem", Device::OperatingSystem());
  }
  // A result page is not covered by the rank-up page. s_last_rank then keeps its lower value, so
  // the rise can still be noticed at a later start-up.
  if (IsOnMainPage() && s_last_rank < PlayerInventory::GetRank()) ShowRankUpPage();
  QyrAnalytics::OnMissionBegin();
  StartRoutine(SelectPlayButtonCR());
  QyrAds::InitAds();
  GUIMy::HideSystemCursor();
  StartRoutine(MusicAndSoundsFadeInCR());
}

void GuiMainMenu::SelectMissionItem() {
  const Ref<AchievementEx> played = GuiVictory::s_played_event_ptr;
  if (played && globals::s_game_finished_reason == GFR_ARCADE_VICTORY && played->IsMainEvent()) {
    // Unlocking comes before the selection below, so the map is asked to select with the new
    // mission already open.
    if (const auto part = played->GetFirstMissionPartData()) Missions::UnlockNextMission(part->mission_part);
  }
  // Cleared so that another call does not unlock a further mission for the same victory.
  globals::s_game_finished_reason = GFR_NONE;
  if (GuiEvents::s_instance) GuiEvents::s_instance->SelectLastPlayedEvent();
}

Routine GuiMainMenu::SelectPlayButtonCR() {
  for (int frame = 0; frame < 5; ++frame) co_await NextFrame();
  SelectByKeys(m_next_button_on_map);
}

Routine GuiMainMenu::MusicAndSoundsFadeInCR() {
  for (int frame = 0; frame < 2; ++frame) co_await NextFrame();
  const Ref<SoundSource> music = gui_settings::GetMusic();
  // Menu music reaches full volume after 0.01 seconds, result music after 0.5.
  const float music_speed = music && music == main_menu_music ? 100 : 2;
  if (music) music->Play();
  for (float time = 0; time < 1;) {
    time += Clock::Delta();
    // The settings are read in each step, so a volume changed during the fade takes effect at
    // once.
    gui_settings::SetMusicVolume(gui_settings::s_music_volume * Clamp01(time * music_speed));
    // Sounds are silent for the first half second and then rise: at 0.75 seconds they are at half
    // volume.
    gui_settings::SetSoundVolume(gui_settings::s_sound_volume * InverseLerp(0.5f, 1, time));
    co_await NextFrame();
  }
  gui_settings::SetMusicVolume(gui_settings::s_music_volume);
  gui_settings::ApplySoundVolume();
}

Routine GuiMainMenu::CheckVideoAdAvailableCR() {
  while (true) {
    if (const auto badges = NotificationsWrapper::Instance()) {
      const bool announced = badges->GetNotificationsCount(GameNotificationType::VideoAd) > 0;
      // An announced ad waits to be withdrawn when no ads are left; otherwise the loop waits for a
      // rewarded ad to load. While neither happens it looks again every half second.
      if (announced ? !QyrAds::HasAds() : QyrAds::IsRewardedAdAchievementsLoaded()) {
        badges->SetNotificationsCount(GameNotificationType::VideoAd, announced ? 0 : 1);
        badges->VideoAdChanged();
        // One announcement per menu: after the badge is withdrawn the watch ends, while after it
        // is set the loop goes on.
        if (announced) co_return;
        const Ref<GuiAchievements> page = GuiAchievements::s_instance;
        if (page && page->GetObject().IsActive()) page->UpdateGuiForNewVideoAd();
      }
    }
    co_await Seconds(0.5f);
  }
}

Routine GuiMainMenu::ShowRankUpPageCR() {
  co_await NextFrame();
  // Needs the old rank, so it must come before the update. On a rise from 3 to 5 it receives 3,
  // and s_last_rank then becomes 5, which keeps the same rise from being paid again.
  PlayerInventory::AddRankRewards(s_last_rank);
  s_last_rank = PlayerInventory::GetRank();
  ActivateMenuPage(GMP_RANK_LEVEL_UP);
  QyrAnalytics::OnUpdateRankLevel(s_last_rank);
}

Routine GuiMainMenu::SelectUnlockedMissionWithEffectsCR() {
  co_await NextFrame();
  while (!IsOnMainPage()) co_await NextFrame();
  const Ref<GuiMissionItem> item = SelectNewlyUnlockedMission();
  if (!item) co_return;
  // Started as its own routine, so the item's effects run alongside the shared effect below.
  StartRoutine(item->PlayUnlockEffectsCR());

  if (!mission_unlock_effect) co_return;
  // The effect goes onto the mission's sprite if there is one, otherwise onto the item itself.
  // Resetting the local position and scale afterwards places it at the new parent's origin at
  // normal size.
  mission_unlock_effect->SetParent(item->mission_ui_sprite ? &item->mission_ui_sprite->GetObject()
                                                           : &item->GetObject());
  mission_unlock_effect->SetLocalPosition(kZero);
  mission_unlock_effect->SetLocalScale(kOne);
  mission_unlock_effect->SetActive(true);
  while (IsOnMainPage()) co_await NextFrame();
  SetShown(mission_unlock_effect, false);
}

Ref<GuiMissionItem> GuiMainMenu::SelectNewlyUnlockedMission() {
  if (m_loading_prepared_mission || !GuiEvents::s_instance) return nullptr;
  const MissionPart& furthest = Missions::s_unlocked_arcade;
  const auto event =
      Achievements::GetMainEventForMissionPart(furthest.mission_id, furthest.mission_part, eDifficulty::EASY);
  // Only a mission that is open but not yet played counts as new.
  if (!event || !event->IsUnlocked() || event->GetPlayed()) return nullptr;
  const std::string id = event->GetIdentifier();
  // Each unlock is presented once; the id is remembered below.
  if (id == Missions::s_last_unlocked_event_id) return nullptr;

  const Ref<GuiMissionItem> item = GuiEvents::s_instance->SelectEvent(id);
  if (!item) return nullptr;
  // Recorded only after the item was found, so a failed selection can be tried again later.
  Missions::s_last_unlocked_event_id = id;
  CloudPrefsWrapper::SetString("last_unlocked_event_id", id);
  return item;
}

}  // namespace vantora
