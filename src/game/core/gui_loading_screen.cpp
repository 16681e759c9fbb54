/*
 * Clears the last scene, starts the loading music, shows the mission's picture and name, and then
 * loads the mission that was prepared earlier. The set-up happens in `OnCreate`. Loading always
 * goes through `OnLoadLevel`, which either the next frame or the end of a fade-in calls.
 */
#include "game/core/gui_loading_screen.h"

#include <fmt/format.h>

#include "engine/audio/sound_source.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/world/type.h"
#include "game/core/global_player_data.h"
#include "game/core/globals.h"
#include "game/core/gui_empty_scene.h"
#include "game/core/gui_my.h"
#include "game/core/gui_settings.h"
#include "game/core/missions.h"
#include "game/core/platform_utils.h"
#include "game/hud/emoji_label.h"
#include "game/menus/gui_event_details.h"
#include "game/progress/achievement_ex.h"
#include "game/progress/achievements.h"

namespace vantora {

VANTORA_COMPONENT(gui_loading_screen);

namespace {

void PlayLoadingMusic() {
  if (!GlobalPlayerData::s_instance) return;
  if (const Ref<SoundSource> music = GlobalPlayerData::s_instance->loading_screen_music_instance) {
    // The screen's own level is scaled by the player's music setting: 0.8 at a setting of 0.5
    // plays at 0.4. It is set before the object is activated, so the music does not start at an
    // old volume.
    music->volume = GlobalPlayerData::s_loading_screen_volume * gui_settings::s_music_volume;
    music->GetObject().SetActive(true);
    music->Play();
  }
}

Ref<Texture> PictureOf(const MissionInfo& mission) {
  // A picture for the current part comes first: for a mission picture "Desert" in part 2,
  // "Desert_2" is tried and then "Desert". A part without its own picture therefore needs no
  // entry.
  const Ref<Texture> of_part =
      GUIMy::LoadGUITexture(fmt::format("{}_{}", mission.loading_screen_name, Missions::s_mission_part));
  return of_part ? of_part : GUIMy::LoadGUITexture(mission.loading_screen_name);
}

}  // namespace

void gui_loading_screen::Describe(Type<gui_loading_screen>& type) {
  using Self = gui_loading_screen;
  // The fields are filled from the scene by these names. `OnLoadLevel` is registered as a message,
  // which lets a fade-in call it by name.
  type.Field("loading_texture", &Self::loading_texture)
      .Field("loading_texture_name", &Self::loading_texture_name)
      .Field("show_loading_text", &Self::show_loading_text)
      .Field("loading_label", &Self::loading_label)
      .Field("mission_name_label", &Self::mission_name_label)
      .Field("ui_texture_landscape", &Self::ui_texture_landscape)
      .Field("ui_texture_portrait", &Self::ui_texture_portrait)
      .Field("gui_event_details", &Self::gui_event_details)
      .Field("use_tween_fade_in", &Self::use_tween_fade_in)
      .Field("m_mission_name", &Self::m_mission_name)
      .Message("OnLoadLevel", &Self::OnLoadLevel);
}

void gui_loading_screen::OnCreate() {
  globals::s_inside_loading_level = false;
  // Comes before the set-up below, so that clearing cannot undo anything this scene has just
  // prepared.
  GuiEmptyScene::ClearLastScene();
  PlayLoadingMusic();
  // Must run before the widgets are filled, since they take the name and the texture from it.
  ChoosePictureAndName();

  if (loading_label) loading_label->GetObject().SetActive(show_loading_text);
  if (mission_name_label) {
    mission_name_label->GetObject().SetActive(show_loading_text);
    if (show_loading_text) mission_name_label->SetEmojiText(m_mission_name);
  }
  if (ui_texture_landscape) ui_texture_landscape->GetObject().SetActive(false);
  if (ui_texture_portrait) {
    ui_texture_portrait->SetTexture(loading_texture);
    ui_texture_portrait->GetObject().SetActive(true);
  }
  if (gui_event_details) gui_event_details->OnSetPlayingEventAndUpdateGui();
  GUIMy::HideCursor();
}

void gui_loading_screen::ChoosePictureAndName() {
  // Without loading text the mission is not looked up at all, so the picture named in the scene is
  // used. The same happens if the mission has no info.
  const MissionInfo* mission = show_loading_text ? Missions::GetMissionInfo(Missions::s_mission_id) : nullptr;
  // The name comes from the event being played, not from the mission. Without an event it is a
  // single space.
  if (mission) m_mission_name = Achievements::s_event_playing ? Achievements::s_event_playing->GetLocalizedName() : " ";
  if (!loading_texture) loading_texture = mission ? PictureOf(*mission) : GUIMy::LoadGUITexture(loading_texture_name);
}

void gui_loading_screen::OnStart() {
  PlatformUtils::StartActivityIndicator();
  // With a fade-in nothing is started here, and the scene stays until `OnLoadLevel` is called from
  // outside.
  if (!use_tween_fade_in) StartRoutine(LoadNextFrameCR());
}

Routine gui_loading_screen::LoadNextFrameCR() {
  // Gives the picture one frame on screen before loading begins.
  co_await NextFrame();
  OnLoadLevel();
}

void gui_loading_screen::OnLoadLevel() {
  // Gives up this component's hold on the picture before the mission loads.
  loading_texture = nullptr;
  Missions::LoadPreparedMission(false);
}

}  // namespace vantora
