/*
 * Changes which music plays and how loud it is, through state shared in gui_settings. EventMusic
 * lowers the current music through the shared level while it raises its own source directly, and
 * only after the fade makes that source the current one. EventMusicFade moves the shared level
 * alone, and EventMusicTime just stores a time.
 */
#include "game/scripting/music_events.h"

#include "engine/audio/sound_source.h"
#include "engine/world/type.h"
#include "game/core/gui_settings.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"

namespace vantora {
namespace {

constexpr float kFirstVolume = 0.01f;
constexpr float kHeardEverywhere = 20000;

// The level is a share of s_music_volume: with that at 0.6, a level of 0.5 passes on 0.3.
void SetMusicLevel(float level) { gui_settings::SetMusicVolume(Clamp01(level) * gui_settings::s_music_volume); }

}  // namespace

VANTORA_COMPONENT(EventMusic);

void EventMusic::Describe(Type<EventMusic>& type) {
  type.Field("music", &EventMusic::music)
      .Field("seek_time", &EventMusic::seek_time)
      .Field("crossfade_time", &EventMusic::crossfade_time)
      .Field("resync", &EventMusic::resync)
      .Message("OnRunEvent", &EventMusic::OnRunEvent);
}

void EventMusic::OnCreate() {
  // A fade may already have scaled the live volume of the current music, so for that one the
  // remembered original is taken.
  if (music)
    m_orig_music_volume = music == gui_settings::GetMusic() ? gui_settings::GetOriginalMusicVolume() : music->volume;
}

void EventMusic::OnRunEvent() {
  if (IsEnabled() && music && music != gui_settings::GetMusic()) StartRoutine(CrossfadeCR());
}

Routine EventMusic::CrossfadeCR() {
  StartMusic();
  for (float left = crossfade_time; left > 0;) {
    // A time scale of zero counts as a pause: the source halts and left does not shrink, so the
    // fade later goes on from the same point.
    if (Clock::Scale() == 0) {
      music->Pause();
    } else {
      if (!music->IsPlaying()) music->Play();
      // With a crossfade_time of 3 and 1 second left, the old music is at a third of its level and
      // the new one at two thirds.
      SetMusicLevel(left / crossfade_time);
      music->volume = gui_settings::s_music_volume * (1 - left / crossfade_time) * m_orig_music_volume;
      left -= Clock::UnscaledDelta();
    }
    co_await NextFrame();
  }

  // Another fade to the same music may have got there first.
  if (const Ref<SoundSource> previous = gui_settings::GetMusic(); previous && previous != music) previous->Pause();
  // The new music becomes current before the level returns to 1, or the full level would go to the
  // old one.
  gui_settings::SetMusic(music);
  gui_settings::SetOriginalMusicVolume(m_orig_music_volume);
  SetMusicLevel(1);
}

void EventMusic::StartMusic() {
  music->ignore_listener_volume = true;
  music->volume = kFirstVolume;
  music->min_distance = music->max_distance = kHeardEverywhere;
  // With resync on, seek_time is ignored, and a RailTime of 0 does rewind, unlike a seek_time of
  // 0.
  if (resync) {
    music->Seek(RailTime());
  } else if (seek_time != 0) {
    music->Seek(seek_time);
  }
  music->Play();
}

float EventMusic::RailTime() const {
  if (!music->clip || camera_movement::s_speed == 0) return 0;
  const float travelled = camera_movement::s_camera_pos.z - player_controller::cam_start_position.z;
  // The current speed is taken as if it had held since the start: 500 units at speed 10 make 50
  // seconds, which wrap to 10 in a clip of 40.
  return Repeat(std::max(travelled / camera_movement::s_speed, 0.f), music->clip->Length());
}

VANTORA_COMPONENT(EventMusicFade);

void EventMusicFade::Describe(Type<EventMusicFade>& type) {
  type.Field("fade_type", &EventMusicFade::fade_type)
      .Field("fade_time", &EventMusicFade::fade_time)
      .Field("fade_in_silence_time", &EventMusicFade::fade_in_silence_time)
      .Message("OnRunEvent", &EventMusicFade::OnRunEvent);
}

void EventMusicFade::OnRunEvent() {
  if (IsEnabled() && gui_settings::GetMusic()) StartRoutine(FadeCR());
}

Routine EventMusicFade::FadeCR() {
  const bool rising = fade_type == MusicFadeType::FadeIn;
  while (player_controller::s_paused) {
    if (rising) SetMusicLevel(0);
    co_await NextFrame();
  }
  if (rising && fade_in_silence_time > 0) {
    SetMusicLevel(0);
    co_await Seconds(fade_in_silence_time);
  }
  for (float left = fade_time; left > 0;) {
    if (Clock::Scale() != 0) {
      SetMusicLevel(rising ? 1 - left / fade_time : left / fade_time);
      left -= Clock::UnscaledDelta();
    }
    co_await NextFrame();
  }
  // The loop ends just short of the final level, and does not run at all for a fade_time of zero,
  // so the end value is set here.
  SetMusicLevel(rising ? 1 : 0);
}

VANTORA_COMPONENT(EventMusicTime);

void EventMusicTime::Describe(Type<EventMusicTime>& type) {
  type.Field("music_time", &EventMusicTime::music_time).Message("OnRunEvent", &EventMusicTime::OnRunEvent);
}

void EventMusicTime::OnRunEvent() {
  if (IsEnabled()) gui_settings::SetMusicTime(music_time);
}

}  // namespace vantora
