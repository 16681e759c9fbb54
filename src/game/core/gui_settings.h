#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"

namespace vantora {

class SoundSource;

/// The player's settings on this device, and the music that is playing. It belongs on an object that is kept. The
/// settings page edits the class-level values and calls `SaveState`.
class gui_settings : public Component {
 public:
  static void Describe(Type<gui_settings>& type);

  /// A hearing distance so great that music never fades.
  static constexpr float kMusicRange = 20000;

  static inline Ref<gui_settings> s_instance;
  static inline eControllsType s_controlls_type = eControllsType::CTRL_TOUCH;
  static inline float s_controls_zero_pos = -0.5f;  ///< The tilt at which the plane stands still.
  static inline float s_tilt_sensitivity = 0.35f;
  static inline float s_relative_sensitivity = 1;
  static inline eButtonLayout s_buttons_layout = eButtonLayout::BL_LEFT_DOWN;
  static inline float s_music_volume = 1;
  static inline float s_sound_volume = 1;
  static inline float s_keyboard_sensitivity = 1;
  static inline float s_mouse_sensitivity = 1.5f;
  static inline bool s_mouse_use_system = true;
  static inline float s_relative_sensitivity_max = 4;
  static inline float s_volume_ratio = 0.7f;    ///< Sounds at their loudest, against the music.
  static inline float s_music_start_time = -1;  ///< Where `ResyncMusic` restarts; negative for nowhere.

  /// Reads the stored settings and takes the scene's "Music" object as the music.
  static void AwakeInit();
  static void SaveState();
  /// Each orientation has its own.
  static void ReadButtonsLayout();

  static void ApplySoundVolume() { SetSoundVolume(s_sound_volume); }
  // These two change what is heard, not the setting.
  static void SetSoundVolume(float volume);
  static void SetMusicVolume(float volume);
  static float GetMusicVolume() { return s_music_volume; }

  static Ref<SoundSource> GetMusic();
  static void SetMusic(Ref<SoundSource> music);
  /// Makes a source the music, at its own volume scaled by the setting.
  static void AdoptMusic(SoundSource& music);
  /// The music's volume before the setting scales it.
  static float GetOriginalMusicVolume();
  static void SetOriginalMusicVolume(float volume);
  static void SetMusicTime(float seconds) { s_music_start_time = seconds; }
  static void ResyncMusic();

  void OnCreate() override;

 private:
  Ref<SoundSource> m_music;
  float m_original_music_volume = 1;
};

/// Picks the scene's music from a list, the next one at each visit.
class MusicList : public Component {
 public:
  static void Describe(Type<MusicList>& type);

  std::vector<Ref<SoundSource>> music_list;
  std::string save_state_name = "survival";  ///< Lists of one name share their place.
  int test_music_ix = -1;                    ///< Always this track, unless -1.

  void OnStart() override;
};

}  // namespace vantora
