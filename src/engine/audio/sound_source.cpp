/*
 * Turns what game code asks of a source into voices in the mix, once a frame. `Play`, `PlayOnce`
 * and `Seek` only record what is wanted, and playing puts the source in `s_sounding`. `UpdateAll`
 * then works out each listed source's settings relative to the current listener and advances its
 * playbacks, which start, adjust or finish their voices. A source with nothing left to play drops
 * off the list until it is asked again.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>

#include "engine/audio/voice.h"
#include "engine/base/class_state.h"
#include "engine/world/frame.h"
#include "engine/world/type.h"

namespace vantora {
namespace {

constexpr float kLowestPitch = 0.01f;

std::vector<Ref<SoundSource>> s_sounding;
std::vector<Ref<Listener>> s_listeners;

const bool kHooked = Frame::Hook(Phase::kAudio, SoundSource::UpdateAll);

}  // namespace

VANTORA_COMPONENT(SoundSource);
VANTORA_COMPONENT(Listener);
VANTORA_CLASS_STATE(Listener, ClassState::StartingValues(Listener::s_volume, Listener::s_paused));

void SoundSource::Describe(Type<SoundSource>& type) {
  type.Field("clip", &SoundSource::clip)
      .Field("volume", &SoundSource::volume)
      .Field("pitch", &SoundSource::pitch)
      .Field("loop", &SoundSource::loop)
      .Field("mute", &SoundSource::mute)
      .Field("play_automatically", &SoundSource::play_automatically)
      .Field("ignore_listener_volume", &SoundSource::ignore_listener_volume)
      .Field("positional", &SoundSource::positional)
      .Field("min_distance", &SoundSource::min_distance)
      .Field("max_distance", &SoundSource::max_distance)
      .Watch("playing", &SoundSource::m_playing)
      .Message("PlaySound", &SoundSource::Play)
      .Message("StopSound", &SoundSource::Stop);
}

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

void SoundSource::OnEnable() {
  if (play_automatically && !IsPlaying()) Play();
}

void SoundSource::Play() {
  if (!clip || !CanSound()) return;
  // `Time` is read before `Rewind` replaces the playback, and gives 0 if the clip was swapped
  // since. Without a cue, playing again restarts the clip.
  Rewind(m_cued ? Time() : 0);
  m_playing = true;
  Enlist();
}

void SoundSource::PlayOnce(Sound* sound, float volume_scale) {
  if (!sound || !CanSound()) return;
  m_one_shots.push_back({.sound = sound, .volume_scale = volume_scale});
  Enlist();
}

void SoundSource::Pause() {
  // One-shots are left to play on; only the main clip is paused.
  if (!std::exchange(m_playing, false)) return;
  m_main.Release();
  m_cued = true;
}

void SoundSource::Stop() {
  Rewind(0);
  m_one_shots.clear();
  m_playing = m_cued = false;
}

bool SoundSource::IsPlaying() const { return m_playing && clip && m_main.sound == clip; }

float SoundSource::Time() const { return m_main.sound == clip ? m_main.time : 0; }

void SoundSource::Seek(float seconds) {
  if (!clip) return;
  // Settled before `Rewind` adopts the present clip, or a source whose clip was swapped while
  // playing would go on with the new one.
  m_playing = IsPlaying();
  // Written so that not-a-number goes to the start.
  const float time = seconds > 0 ? seconds : 0;
  // In a clip of 4 seconds, seeking to 10 gives 2 if it loops and 4 if not. Infinity goes to the
  // end either way.
  Rewind(loop && std::isfinite(time) ? Repeat(time, clip->Length()) : std::min(time, clip->Length()));
  m_cued = true;
}

void SoundSource::Rewind(float time) {
  // Released first, because the assignment below would destroy the voice at once instead of
  // letting it fade.
  m_main.Release();
  m_main = {.sound = clip, .time = time};
}

void SoundSource::Enlist() {
  // `m_listed` keeps a source from being listed, and so advanced, twice in a frame. `UpdateAll`
  // clears it when it drops the source.
  if (!std::exchange(m_listed, true)) s_sounding.push_back(this);
}

void SoundSource::UpdateAll() {
  // Comes before the check for a pause, so that voices retired by the pause itself are still let
  // go.
  Voice::DropFaded();
  if (Listener::s_paused) return ReleaseVoices();
  const Ref<Listener> listener = Listener::Current();
  const Object* ears = listener ? &listener->GetObject() : nullptr;
  std::erase_if(s_sounding,
                [ears](SoundSource* source) { return !source || !(source->m_listed = source->Update(ears)); });
}

void SoundSource::ReleaseVoices() {
  for (SoundSource* source : s_sounding) {
    if (!source) continue;
    source->m_main.Release();
    for (Playback& shot : source->m_one_shots) shot.Release();
  }
}

bool SoundSource::Update(const Object* ears) {
  VoiceSettings settings = Settings(ears);
  if (m_playing) {
    m_cued = false;
    m_playing = IsPlaying() && m_main.Advance(settings);
    // Back to the start, so that `Time` reads 0 once the clip has ended or been swapped.
    if (!m_playing) Rewind(0);
  }
  settings.loop = false;
  std::erase_if(m_one_shots, [&](Playback& shot) { return !shot.Advance(settings); });
  return m_playing || !m_one_shots.empty();
}

VoiceSettings SoundSource::Settings(const Object* ears) const {
  VoiceSettings settings;
  settings.gain = mute ? 0 : Clamp01(volume) * (ignore_listener_volume ? 1 : Clamp01(Listener::s_volume));
  // At zero or below, a playback without a voice would stand still or run backwards and never
  // reach its end.
  settings.pitch = std::max(kLowestPitch, pitch);
  settings.loop = loop;
  if (positional) {
    const Vec3 place = GetObject().Position();
    settings.offset = ears ? ears->DirectionToLocal(place - ears->Position()) : place;
    settings.min_distance = min_distance;
    settings.max_distance = max_distance;
  }
  return settings;
}

bool SoundSource::Playback::Advance(const VoiceSettings& source_settings) {
  if (!sound) return false;
  VoiceSettings settings = source_settings;
  settings.gain *= volume_scale;
  const float length = sound->Length();

  // It joins the mix at the end of the frame, so that what is set just after `Play` counts from the first sample.
  if (!std::exchange(started, true)) {
    // A start at or past the end, as after seeking there, finishes at once without a voice.
    if (time >= length) return false;
    voice = Voice::Start(*sound, time, settings);
    return true;
  }
  if (voice) {
    voice->Update(settings);
    // A looping stream can report a time past the end while its queue spans the seam: 10.1 in a
    // sound of 10 seconds becomes 0.1.
    time = Repeat(voice->Time(), length);
    return !voice->HasEnded();
  }
  // With no voice to ask, pitch scales the frame's time: at pitch 2, a frame of 10 ms moves the
  // sound on by 20 ms.
  time += Clock::UnscaledDelta() * settings.pitch;
  if (settings.loop) time = Repeat(time, length);
  return settings.loop || time < length;
}

void SoundSource::Playback::Release() {
  Voice::Retire(std::move(voice));
  // `time` is kept, so the next `Advance` starts a new voice from there.
  started = false;
}

Ref<Listener> Listener::Current() { return s_listeners.empty() ? nullptr : s_listeners.back(); }

void Listener::OnEnable() { s_listeners.push_back(this); }

void Listener::OnDisable() {
  std::erase_if(s_listeners, [this](const Listener* listener) { return !listener || listener == this; });
}

}  // namespace vantora
