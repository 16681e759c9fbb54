#include "engine/audio/voice.h"

#include <memory_resource>
#include <vector>

#include <AL/al.h>
#include <AL/alext.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_stream.h"
#include "engine/base/class_state.h"
#include "engine/world/clock.h"

namespace vantora {
namespace {

/// More than this cannot be told apart, and the mixer has to keep sources free for music.
constexpr int kMaxEffects = 64;
/// Seconds that a retired voice is kept: a device mixes ahead in stretches of 20 ms or so.
constexpr float kFadeTime = 0.05f;

struct Retired {
  std::unique_ptr<Voice> voice;
  float since = 0;  ///< Real time.
};

/// Never destroyed, like the voices' memory.
std::vector<Retired>& RetiredVoices() {
  static auto* const retired = new std::vector<Retired>;
  return *retired;
}

/// Never destroyed, because a voice may outlive any other static.
std::pmr::memory_resource& VoiceMemory() {
  static auto* const pool = new std::pmr::unsynchronized_pool_resource;
  return *pool;
}

}  // namespace

void* Voice::operator new(std::size_t size) { return VoiceMemory().allocate(size); }

void Voice::operator delete(void* memory, std::size_t size) { VoiceMemory().deallocate(memory, size); }

std::unique_ptr<Voice> Voice::Start(Sound& sound, float time, const VoiceSettings& settings) {
  if (!AudioOutput::IsOpen()) return nullptr;
  const bool streamed = !sound.StreamedFile().empty();
  std::shared_ptr<const SoundBuffer> take = sound.NextTake();
  if (!streamed && (!take || (s_count >= kMaxEffects && !settings.loop))) return nullptr;
  ALuint source = 0;
  alGenSources(1, &source);
  if (source == 0) return nullptr;

  std::unique_ptr<Voice> voice(new Voice(source));
  voice->m_buffer = std::move(take);
  voice->Update(settings);
  // A sound taken up in the middle, as after a pause, would jump from silence to its full level in one sample, which
  // clicks. The mixer eases a gain that changes while a voice plays, so it starts silent and rises at the next update,
  // as a retired voice falls.
  if (time > 0) alSourcef(source, AL_GAIN, 0);
  if (streamed) {
    voice->m_stream = std::make_unique<SoundStream>(source, sound.StreamedFile(), time, settings.loop);
  } else {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(voice->m_buffer->Id()));
    alSourcef(source, AL_SEC_OFFSET, time);
    alSourcePlay(source);
  }
  return voice;
}

void Voice::Retire(std::unique_ptr<Voice> voice) {
  if (!voice || voice->HasEnded()) return;
  alSourcef(voice->m_source, AL_GAIN, 0);
  RetiredVoices().push_back({.voice = std::move(voice), .since = Clock::RealTime()});
}

// Their fading is timed on the real clock, which the tests set back to the start.
VANTORA_CLASS_STATE(Voice, ClassState::Reset(Lasting::kProcess, [] { Voice::DropFaded(true); }));

void Voice::DropFaded(bool all) {
  std::erase_if(RetiredVoices(),
                [all](const Retired& retired) { return all || Clock::RealTime() - retired.since >= kFadeTime; });
}

Voice::Voice(unsigned source) : m_source(source) {
  ++s_count;
  alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);  // Stereo goes to the speakers as it is.
}

Voice::~Voice() {
  --s_count;
  m_stream.reset();
  alDeleteSources(1, &m_source);
}

void Voice::Update(const VoiceSettings& settings) {
  alSourcef(m_source, AL_GAIN, settings.gain);
  alSourcef(m_source, AL_PITCH, settings.pitch);
  // The mixer's listener looks down -z.
  alSource3f(m_source, AL_POSITION, settings.offset.x, settings.offset.y, -settings.offset.z);
  alSourcef(m_source, AL_REFERENCE_DISTANCE, settings.min_distance);
  alSourcef(m_source, AL_MAX_DISTANCE, settings.max_distance);
  if (m_buffer) alSourcei(m_source, AL_LOOPING, settings.loop);
  if (m_stream) m_stream->Update(settings.loop);
}

bool Voice::HasEnded() const {
  if (m_stream) return m_stream->HasEnded();
  ALint state = AL_STOPPED;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

float Voice::Time() const {
  if (m_stream) return m_stream->Time();
  float seconds = 0;
  alGetSourcef(m_source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

}  // namespace vantora
