/*
 * Opens the pause menu over a mission, and leads from it back into the mission or out of it.
 * Pausing shows the cursor and the menu, stops the world and fills the panel by whether an event
 * is being played; resuming takes the first three back. `OnFrame` counts the frames between the
 * two.
 */
#include "game/hud/gui_pause_menu.h"

#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/gui_my.h"
#include "game/hud/gui_hud.h"
#include "game/menus/gui_achievements_for_mission.h"
#include "game/menus/gui_event_details.h"
#include "game/player/player_controller.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

VANTORA_COMPONENT(GuiPauseMenu);

void GuiPauseMenu::Describe(Type<GuiPauseMenu>& type) {
  type.Field("event_details", &GuiPauseMenu::event_details)
      .Field("mission_achievements", &GuiPauseMenu::mission_achievements)
      .Field("settings_button_go", &GuiPauseMenu::settings_button_go)
      .Message("OnPauseClick", &GuiPauseMenu::OnPauseClick)
      .Message("OnResumeClick", &GuiPauseMenu::OnResumeClick)
      .Message("OnExitToMainMenu", &GuiPauseMenu::OnExitToMainMenu);
}

void GuiPauseMenu::OnPauseClick() {
  // Starts afresh at each opening, or a count left from the last one would let the same key press
  // close the menu at once.
  m_frames_cnt = 0;
  GUIMy::ShowCursor();
  GetObject().SetActive(true);
  GetObject().Send("OnMenuPageActivated");
  if (player_controller::s_instance) globals::WorldPause(true);

  const Ref<AchievementEx> event = Achievements::s_event_playing;
  if (event_details && event) event_details->SetEnabled(false);
  if (event_details) event_details->OnSetPlayingEventAndUpdateGui();
  SetShown(mission_achievements, !event);
  GetObject().Broadcast("ResetAnchors");
}

// The cap only has to stay above the 2 that `OnResumeClick` asks for; it keeps the count from
// growing through a long pause.
void GuiPauseMenu::OnFrame() { m_frames_cnt = std::min(m_frames_cnt + 1, 3); }

void GuiPauseMenu::OnResumeClick() {
  if (m_frames_cnt < 2) return;
  GUIMy::HideCursor();
  GetObject().SetActive(false);
  if (GuiHud::s_instance) GuiHud::s_instance->UpdateButtonsLayout();
  if (player_controller::s_instance) globals::WorldPause(false);
}

// Works from the first frame, as only resuming looks at the frame count.
void GuiPauseMenu::OnExitToMainMenu() {
  UIInputCamera::UnBlinkSelectedButton();
  GetObject().SetActive(false);
  globals::GameFinished(GameFinishedReason::GFR_EXIT);
}

}  // namespace vantora
