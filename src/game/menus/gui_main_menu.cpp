/*
 * Sets up the root of the menu scene and takes the player out of it, either into the prepared
 * mission or into a reload of the menu. OnCreate publishes the instance and collects the pages
 * that page switching searches later. PrepareMissionFromEvent fills in the mission state, and
 * LoadPreparedMission acts on the selected event once the loading panel has had a frame. Both ways
 * out go through BeginLeaving, whose flag stops OnFrame from reading input and keeps
 * LoadPreparedMission from running twice.
 */
#include "game/menus/gui_main_menu.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/ui/ui_check_toggle.h"
#include "engine/ui/ui_clip_panel.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_localized_label.h"
#include "engine/ui/ui_sound_player.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/gui_settings.h"
#include "game/core/input_my.h"
#include "game/core/mission_part_data.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/core/quality_manager.h"
#include "game/hud/gui_victory.h"
#include "game/menus/global_leaderboard_page_gui.h"
#include "game/menus/gui_achievements_for_mission.h"
#include "game/menus/gui_airplane.h"
#include "game/menus/gui_events.h"
#include "game/menus/gui_menu_page.h"
#include "game/menus/gui_mission_item.h"
#include "game/menus/gui_plane_selection.h"
#include "game/menus/gui_player_info.h"
#include "game/online/event_manager.h"
#include "game/online/qyr_analytics.h"
#include "game/online/social_ex.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

VANTORA_COMPONENT(GuiMainMenu);
// ClearStaticData resets s_instance alone, so s_first_time and s_last_rank carry over from one
// menu scene to the next. Start-up relies on this to tell the first menu of a run from a return
// out of a mission.
VANTORA_CLASS_STATE(GuiMainMenu, ClassState::Reset(Lasting::kScene, &GuiMainMenu::ClearStaticData),
                    ClassState::StartingValues(GuiMainMenu::s_instance, GuiMainMenu::s_initialized,
                                               GuiMainMenu::s_first_time, GuiMainMenu::s_last_rank));

// Messages are matched by their text: UpdateGuiWithMessage broadcasts "UpdateGui", so a message
// renamed here must be renamed at its senders as well.
void GuiMainMenu::Describe(Type<GuiMainMenu>& type) {
  type.Field("m_back_button_root", &GuiMainMenu::m_back_button_root)
      .Field("m_next_button_root", &GuiMainMenu::m_next_button_root)
      .Field("m_next_button_label", &GuiMainMenu::m_next_button_label)
      .Field("m_next_button_localize", &GuiMainMenu::m_next_button_localize)
      .Field("m_next_button_on_map", &GuiMainMenu::m_next_button_on_map)
      .Field("iap_shop_buttons", &GuiMainMenu::iap_shop_buttons)
      .Field("safe_area", &GuiMainMenu::safe_area)
      .Field("gui_event_victory", &GuiMainMenu::gui_event_victory)
      .Field("main_menu_music", &GuiMainMenu::main_menu_music)
      .Field("victory_music", &GuiMainMenu::victory_music)
      .Field("game_over_music", &GuiMainMenu::game_over_music)
      .Field("main_menu_music_seek", &GuiMainMenu::main_menu_music_seek)
      .Field("victory_music_seek", &GuiMainMenu::victory_music_seek)
      .Field("game_over_music_seek", &GuiMainMenu::game_over_music_seek)
      .Field("mission_select_play_sound", &GuiMainMenu::mission_select_play_sound)
      .Field("icon_orientation_to_landscape", &GuiMainMenu::icon_orientation_to_landscape)
      .Field("icon_orientation_to_landscape_2", &GuiMainMenu::icon_orientation_to_landscape_2)
      .Field("icon_orientation_to_portrait", &GuiMainMenu::icon_orientation_to_portrait)
      .Field("icon_orientation_to_portrait_2", &GuiMainMenu::icon_orientation_to_portrait_2)
      .Field("rate_this_app_button", &GuiMainMenu::rate_this_app_button)
      .Field("loading_panel", &GuiMainMenu::loading_panel)
      .Field("mission_unlock_effect", &GuiMainMenu::mission_unlock_effect)
      .Field("energy_message_root", &GuiMainMenu::energy_message_root)
      .Field("m_gui_mission_items", &GuiMainMenu::m_gui_mission_items)
      .Field("gui_achievements_for_mission", &GuiMainMenu::gui_achievements_for_mission)
      .Field("shop_button_root", &GuiMainMenu::shop_button_root)
      .Field("gui_mission_energy_info", &GuiMainMenu::gui_mission_energy_info)
      .Field("gui_event_unlocked_effect", &GuiMainMenu::gui_event_unlocked_effect)
      .Field("gui_event_button", &GuiMainMenu::gui_event_button)
      .Field("gui_survival_button", &GuiMainMenu::gui_survival_button)
      .Field("gui_gems_shop_button", &GuiMainMenu::gui_gems_shop_button)
      .Field("gui_gems_2_shop_button", &GuiMainMenu::gui_gems_2_shop_button)
      .Field("gui_coins_shop_button", &GuiMainMenu::gui_coins_shop_button)
      .Field("black_fade_ui_panel", &GuiMainMenu::black_fade_ui_panel)
      .Field("root_panel", &GuiMainMenu::root_panel)
      .Field("coop_two_players_toggle", &GuiMainMenu::coop_two_players_toggle)
      .Field("m_gui_plane_selection", &GuiMainMenu::m_gui_plane_selection)
      .Watch("m_loading_prepared_mission", &GuiMainMenu::m_loading_prepared_mission)
      .Static("s_initialized", &s_initialized)
      .Static("s_last_rank", &s_last_rank)
      .Message("ActivateMenuPage", &GuiMainMenu::ActivateMenuPage)
      .Message("UpdateGui", &GuiMainMenu::UpdateGui)
      .Message("UpdateGuiPlayerInfo", &GuiMainMenu::UpdateGuiPlayerInfo)
      .Message("OnArcadeSelected", &GuiMainMenu::OnArcadeSelected)
      .Message("OnSurvivalSelected", &GuiMainMenu::OnSurvivalSelected)
      .Message("OnChangeResolution", &GuiMainMenu::OnChangeResolution)
      .Message("OnChangeTargetFPS", &GuiMainMenu::OnChangeTargetFPS)
      .Message("ShowEnergyMessage", &GuiMainMenu::ShowEnergyMessage)
      .Message("SelectLastPlayedCampaign", &GuiMainMenu::SelectLastPlayedCampaign)
      .Message("OnShowHighScore", &GuiMainMenu::OnShowHighScore)
      .Message("OnRateThisApp", &GuiMainMenu::OnRateThisApp)
      .Message("OnGameExit", &GuiMainMenu::OnGameExit);
}

void GuiMainMenu::OnCreate() {
  // Input state and selection are kept at class level and outlast a scene, so they are cleared
  // before OnFrame starts to read them.
  InputMy::ClearState();
  UIInputCamera::ClearInput();
  UIInputCamera::ClearSelection();
  s_instance = this;
  Missions::s_main_menu_loaded = true;
  // Stays off until OpenFirstPage has decided whether a result page is showing.
  EventManager::s_load_enabled = false;
  // Inactive pages are included because SwitchTo hides the pages that are not in use. The list is
  // built only here, so FindMenuPage does not see a page that is added later.
  m_menu_pages = GetObject().GetAllInTree<GuiMenuPage>(Inactive::kInclude);
  m_gui_player_info_list = GetObject().GetAllInTree<GuiPlayerInfo>(Inactive::kInclude);
  QualityManager::InitQuality();
  s_initialized = true;
}

void GuiMainMenu::OnDestroy() {
  // If another menu has registered itself in the meantime, its entry must survive the end of this
  // one.
  if (s_instance == this) s_instance = nullptr;
}

void GuiMainMenu::CheckContent(std::vector<std::string>& problems) const {
  const auto pages = GetObject().GetAllInTree<GuiMenuPage>(Inactive::kInclude);
  const auto main_page = std::ranges::find(pages, eGuiMenuPageType::GMP_MAIN_MENU,
                                           [](const GuiMenuPage* page) { return page->page_type; });
  // The end() test comes first, as the search result can only be dereferenced when a main page was
  // found.
  if (main_page == pages.end() || !(*main_page)->GetObject().GetInTree<GuiEvents>(Inactive::kInclude)) {
    problems.push_back("needs a GMP_MAIN_MENU page that holds the mission map");
  }
  // Indices start at zero, so a last index of 9 needs ten items. Too few would not fail at run
  // time, because GetGuiMissionItem clamps and the surplus missions would share the last item.
  if (std::ssize(m_gui_mission_items) <= Missions::s_last_campaign_mission_ix) {
    problems.push_back(fmt::format("m_gui_mission_items needs {} items, or missions overwrite one another",
                                   Missions::s_last_campaign_mission_ix + 1));
  }
  if (!m_next_button_on_map) problems.push_back("needs m_next_button_on_map, the button that starts a mission");
}

void GuiMainMenu::PrepareMissionFromEvent(Ref<AchievementEx> event) {
  // Null both for a null event and for an event without parts. The lines below test only this
  // value, and that also covers their use of the event.
  const Ref<MissionPartData> first = event ? event->GetFirstMissionPartData() : nullptr;
  (first ? first->mission_part : MissionPart(MissionId::BERLIN_2, 1, eDifficulty::EASY)).EventPrepareForLoading();
  Missions::s_mission_difficulty_HACK = first ? event->GetDifficulty() : eDifficulty::EASY;
  globals::s_game_mode = first ? event->game_mode : eGameMode::GM_ARCADE;
}

Ref<GuiMissionItem> GuiMainMenu::GetGuiMissionItem(int order_ix) const {
  if (m_gui_mission_items.empty()) return nullptr;
  // With ten items, 14 gives item 9 and -1 gives item 0. The empty case is handled above because
  // the upper bound would otherwise be -1.
  return m_gui_mission_items[Clamp(order_ix, 0, std::ssize(m_gui_mission_items) - 1)];
}

bool GuiMainMenu::BeginLeaving() {
  SetShown(SocialEx::s_instance, false);
  // Set before the panel is looked at, so input stops and a second load is refused even in a menu
  // without a loading panel.
  m_loading_prepared_mission = true;
  // Without a panel there is nothing to wait for: the caller goes straight on, and the music is
  // left playing.
  if (!loading_panel) return false;
  loading_panel->SetActive(true);
  if (const Ref<SoundSource> music = gui_settings::GetMusic()) music->Stop();
  return true;
}

Routine GuiMainMenu::LoadPreparedMission() {
  // A second press while the first load is under way ends here, as does a press with no event
  // selected.
  if (!Achievements::s_event_playing || m_loading_prepared_mission) co_return;
  // The frame lets the loading panel appear before the load begins.
  if (BeginLeaving()) co_await NextFrame();
  // Otherwise the next menu would find the old event in OpenResultPage and could show its result
  // again.
  GuiVictory::s_played_event_ptr = nullptr;
  gui_airplane::Deactivate();
  Missions::s_main_menu_loaded = false;
  globals::OnGameStartedFromMainMenu();
  Missions::SaveLastPlayedMissionPart();
  // Read again after the wait, since the selection may have changed during that frame. The score
  // and progress are noted before the mission starts, so they hold the values from before it.
  if (const Ref<AchievementEx> playing = Achievements::s_event_playing) {
    GuiVictory::s_last_high_score = playing->score;
    GuiVictory::s_last_high_progress = playing->GetAchievementProgress();
  }
  Missions::LoadMissionByID(Missions::s_mission_id);
}

// Needs no selected event, unlike LoadPreparedMission. It leaves s_main_menu_loaded as it is,
// because the scene being loaded is the menu itself.
Routine GuiMainMenu::OrientationChangeCR() {
  if (BeginLeaving()) co_await NextFrame();
  // The reloaded menu runs the whole start-up again, and with the event still set it could reopen
  // the result page.
  GuiVictory::s_played_event_ptr = nullptr;
  gui_airplane::Deactivate();
  Missions::LoadMainMenu();
}

void GuiMainMenu::UpdateOrientationIcon() {
  const bool landscape = PlatformUtils::IsLandscape();
  // The icon shows the orientation to change to, so the landscape icons appear in portrait and the
  // portrait icons in landscape.
  for (Object* icon : {icon_orientation_to_landscape, icon_orientation_to_landscape_2}) SetShown(icon, !landscape);
  for (Object* icon : {icon_orientation_to_portrait, icon_orientation_to_portrait_2}) SetShown(icon, landscape);
}

// The refresh reads the state as it stands one frame after the click, not at the moment of it.
Routine GuiMainMenu::UpdateGuiNextFrameCR() {
  co_await NextFrame();
  UpdateGui();
}

void GuiMainMenu::OnChangeResolution() { QualityManager::SetNextScreenResolution(); }

void GuiMainMenu::OnChangeTargetFPS() { QualityManager::SetNextTargetFPS(); }

void GuiMainMenu::ShowEnergyMessage() { SetShown(energy_message_root, true); }

void GuiMainMenu::SelectLastPlayedCampaign() {
  if (GuiEvents::s_instance) GuiEvents::s_instance->SelectNextStaticEvent();
}

void GuiMainMenu::OnGameExit() { globals::GameExitStatic(); }

Routine GuiMainMenu::OnShowHighScoreCR() {
  const Ref<GuiMenuPage> page = FindMenuPage(eGuiMenuPageType::GMP_FRIENDS);
  if (!page) co_return;
  ActivateMenuPage(eGuiMenuPageType::GMP_FRIENDS);
  // Looked up after the page is activated, because this search does not ask for inactive objects
  // as the one in OnCreate does.
  const auto board = page->GetObject().GetInTree<GlobalLeaderboardPageGUI>();
  if (!board) co_return;
  if (const Ref<AchievementEx> event = Achievements::s_event_playing) {
    // The score is saved before the board is asked to show this event.
    event->SaveScore(false);
    board->OnShowLeaderboardsForEventId(event->GetIdentifier(), event->GetLocalizedName());
  }
  // The button selection is updated one frame after the board was asked to show its scores.
  co_await NextFrame();
  board->UpdateSelectedButton();
}

Routine GuiMainMenu::OnRateThisAppCR() {
  constexpr int kShownCountGroup = 5;
  SetShown(rate_this_app_button, false);
  // Stored before the wait below, so the choice is kept even if the menu goes away during it.
  Stores::Plain().SetInt("rate_this_app_done", 1);
  const int shown_count = Stores::Plain().GetInt("rate_this_app_shown_cnt");
  QyrAnalytics::PostMissionEvent("Rate_This_App", 1);
  QyrAnalytics::PostMissionEventGroupBy("Rate_This_App", shown_count, kShownCountGroup, false, false);
  co_await Seconds(0.2f);
  globals::RateThisApp();
}

}  // namespace vantora
