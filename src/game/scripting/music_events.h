#pragma once

#include "game/scripting/event_base.h"

// Fades run in real seconds, whatever the game's speed, but stand still while it is paused.

namespace vantora {

class SoundSource;

/// Crossfades to other music.
class EventMusic : public Component {
 public:
  static void Describe(Type<EventMusic>& type);

  Ref<SoundSource> music;  ///< Should not play automatically.
  float seek_time = 0;     ///< 0 goes on from where it was.
  float crossfade_time = 3;
  bool resync = false;  ///< Starts where it would be had it played since the start of the rail.

  void OnRunEvent();

  void OnCreate() override;

 private:
  Routine CrossfadeCR();
  void StartMusic();
  float RailTime() const;

  float m_orig_music_volume = 1;
};

VANTORA_ENUM(MusicFadeType, FadeIn, FadeOut);

class EventMusicFade : public Component {
 public:
  static void Describe(Type<EventMusicFade>& type);

  MusicFadeType fade_type = MusicFadeType::FadeIn;
  float fade_time = 1;
  float fade_in_silence_time = 0;  ///< Before a fade-in.

  void OnRunEvent();

 private:
  Routine FadeCR();
};

/// Sets where the music starts again after a revive.
class EventMusicTime : public EventBase {
 public:
  static void Describe(Type<EventMusicTime>& type);

  float music_time = 0;

  void OnRunEvent();
};

}  // namespace vantora
