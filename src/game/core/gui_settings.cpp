/*
 * Holds the player's settings in statics, reads them from the store in `AwakeInit` and writes them
 * back in `SaveState`, handing the controls to the player both times. It also owns the current
 * music: `AdoptMusic` notes a source's original volume, and later changes scale from that.
 * `MusicList` picks a scene's track in turn and passes it on through `AdoptMusic`.
 */
#include "game/core/gui_settings.h"

#include <algorithm>

#include "engine/audio/sound_source.h"
#include "engine/base/class_state.h"
#include "engine/platform/stores.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/player/player_controller.h"
#include "game/progress/cloud_prefs_wrapper.h"

namespace vantora {

VANTORA_COMPONENT(gui_settings);
VANTORA_CLASS_STATE(gui_settings,
                    ClassState::StartingValues(gui_settings::s_instance, gui_settings::s_controlls_type,
                                               gui_settings::s_controls_zero_pos, gui_settings::s_tilt_sensitivity,
                                               gui_settings::s_relative_sensitivity, gui_settings::s_buttons_layout,
                                               gui_settings::s_music_volume, gui_settings::s_sound_volume,
                                               gui_settings::s_keyboard_sensitivity, gui_settings::s_mouse_sensitivity,
                                               gui_settings::s_mouse_use_system,
                                               gui_settings::s_relative_sensitivity_max, gui_settings::s_volume_ratio,
                                               gui_settings::s_music_start_time));
VANTORA_COMPONENT(MusicList);

namespace {

constexpr char kControlsKey[] = "controlls_type";
constexpr char kRelativeSensitivityKey[] = "relative_sensitivity";
// Reading and saving both loop over this table, so a new slider needs one entry here. The keys
// must keep their spelling, or values already stored are no longer found.
constexpr std::pair<const char*, float*> kSliders[] = {
    {"controlls_zero_pos", &gui_settings::s_controls_zero_pos},
    {"controlls_sensitivity", &gui_settings::s_tilt_sensitivity},
    {kRelativeSensitivityKey, &gui_settings::s_relative_sensitivity},
    {"music_volume", &gui_settings::s_music_volume},
    {"sound_volume", &gui_settings::s_sound_volume},
};

// Each orientation has its own layout. After a turn `ReadButtonsLayout` has to run again, or the
// next save writes the old layout under the new key.
const char* ButtonsLayoutKey() { return PlatformUtils::IsLandscape() ? "buttons_layout_landscape" : "buttons_layout"; }

template <NamedEnum E>
E ReadChoice(const char* key, E fallback) {
  const E stored = static_cast<E>(Stores::Settings().GetInt(key, Ordinal(fallback)));
  // A stored number that names no value of the enum, such as one from a removed choice, gives the
  // fallback instead of an invalid enum.
  return std::ranges::count(ValuesOf<E>(), stored) ? stored : fallback;
}

void ChooseFirstControls() {
  constexpr float kTabletSensitivity = 2.5f;
  // A missing controls key alone does not prove a first run. If the counter is above 0, the
  // present values are stored unchanged.
  const bool is_first_run = Stores::Plain().GetInt("rate_this_app_shown_cnt") == 0;
  if (is_first_run) {
    gui_settings::s_controlls_type =
        PlatformUtils::IsiPad() ? eControllsType::CTRL_TOUCH : eControllsType::CTRL_RELATIVE;
    if (PlatformUtils::IsiPad()) gui_settings::s_relative_sensitivity = kTabletSensitivity;
  }
  // Writing the key makes this a one-time choice, since `AwakeInit` comes here only while the key
  // is missing.
  Stores::Settings().SetInt(kControlsKey, Ordinal(gui_settings::s_controlls_type));
  Stores::Settings().SetFloat(kRelativeSensitivityKey, gui_settings::s_relative_sensitivity);
}

void HandControlsToPlayer() {
  player_controller::SetControllsType(gui_settings::s_controlls_type);
  player_controller::SetControllsZeroPos(gui_settings::s_controls_zero_pos);
  player_controller::SetControllsSensitivity(gui_settings::s_tilt_sensitivity);
}

}  // namespace

void gui_settings::Describe(Type<gui_settings>& type) {
  type.Static("s_controlls_type", &s_controlls_type)
      .Static("s_relative_sensitivity", &s_relative_sensitivity)
      .Static("s_tilt_sensitivity", &s_tilt_sensitivity)
      .Static("s_buttons_layout", &s_buttons_layout)
      .Static("s_music_volume", &s_music_volume)
      .Static("s_sound_volume", &s_sound_volume);
}

void gui_settings::OnCreate() {
  s_instance = this;
  // Whoever would call this for the first scene may have been created before us.
  AwakeInit();
}

void gui_settings::AwakeInit() {
  if (!s_instance) return;
  s_music_start_time = -1;
  // The first choice must be made before anything is read, because the reads below take the
  // present values as fallbacks.
  if (!Stores::Settings().Has(kControlsKey)) ChooseFirstControls();
  s_controlls_type = ReadChoice(kControlsKey, s_controlls_type);
  // A missing key leaves the slider at its present value.
  for (const auto& [key, value] : kSliders) *value = Stores::Settings().GetFloat(key, *value);
  HandControlsToPlayer();
  ReadButtonsLayout();

  const Ref<Object> music_object = FindObject("Music");
  if (const Ref<SoundSource> music = music_object ? music_object->Get<SoundSource>() : nullptr) AdoptMusic(*music);
  ApplySoundVolume();
}

void gui_settings::SaveState() {
  if (!s_instance) return;
  // The player gets the new controls at once, without waiting for the next load.
  HandControlsToPlayer();
  Stores::Settings().SetInt(kControlsKey, Ordinal(s_controlls_type));
  Stores::Settings().SetInt(ButtonsLayoutKey(), Ordinal(s_buttons_layout));
  for (const auto& [key, value] : kSliders) Stores::Settings().SetFloat(key, *value);
}

void gui_settings::ReadButtonsLayout() {
  s_buttons_layout = ReadChoice(ButtonsLayoutKey(), eButtonLayout::BL_LEFT_DOWN);
}

void gui_settings::SetSoundVolume(float volume) { Listener::s_volume = s_volume_ratio * volume; }

void gui_settings::SetMusicVolume(float volume) {
  if (const Ref<SoundSource> music = GetMusic()) {
    // Scales from the original volume, not the present one: an original of 0.6 at a setting of 0.5
    // gives 0.3 however often this is called.
    music->volume = GetOriginalMusicVolume() * volume;
    music->min_distance = music->max_distance = kMusicRange;
  }
}

Ref<SoundSource> gui_settings::GetMusic() { return s_instance ? s_instance->m_music : nullptr; }

void gui_settings::SetMusic(Ref<SoundSource> music) {
  if (s_instance) s_instance->m_music = music;
}

// The comparison must come before `SetMusic`, after which the two would always match. Take an
// original of 0.6 and a setting of 0.5: adopting the same source again without the check would
// note 0.3 as its original and play it at 0.15.
void gui_settings::AdoptMusic(SoundSource& music) {
  // The present music's volume has been scaled already.
  if (GetMusic() != &music) SetOriginalMusicVolume(music.volume);
  SetMusic(music);
  // The listener's volume carries the sound setting, so ignoring it keeps the two sliders
  // independent.
  music.ignore_listener_volume = true;
  SetMusicVolume(s_music_volume);
}

float gui_settings::GetOriginalMusicVolume() { return s_instance ? s_instance->m_original_music_volume : 0; }

void gui_settings::SetOriginalMusicVolume(float volume) {
  if (s_instance) s_instance->m_original_music_volume = volume;
}

void gui_settings::ResyncMusic() {
  if (const Ref<SoundSource> music = GetMusic()) {
    // A negative start time means that none was noted, as after `AwakeInit`, and the music plays
    // from where it stands.
    if (s_music_start_time >= 0) music->Seek(s_music_start_time);
    music->Play();
  }
  ApplySoundVolume();
}

void MusicList::Describe(Type<MusicList>& type) {
  type.Field("music_list", &MusicList::music_list)
      .Field("save_state_name", &MusicList::save_state_name)
      .Field("test_music_ix", &MusicList::test_music_ix);
}

void MusicList::OnStart() {
  if (music_list.empty()) return;
  // The name is part of the key, so lists with different names advance separately.
  const std::string key = "music_list_" + save_state_name;
  const int count = static_cast<int>(music_list.size());
  // A test index other than -1 overrides the stored one.
  int index = test_music_ix != -1 ? test_music_ix : CloudPrefsWrapper::GetInt(key);
  // Covers a list that has become shorter since the index was stored, and a test index out of
  // range.
  if (index < 0 || index >= count) index = 0;

  if (const Ref<SoundSource> music = music_list[index]) {
    gui_settings::AdoptMusic(*music);
    // A track may come without its clip, and is then asked by message to load it.
    if (!music->clip) music->GetObject().Send("LoadAudioClip");
  }
  // Stores the index for the next start, wrapping at the end: in a list of 3, playing index 2
  // stores 0. It is stored even if the entry was empty, so the list does not get stuck there.
  CloudPrefsWrapper::SetInt(key, (index + 1) % count);
}

}  // namespace vantora
