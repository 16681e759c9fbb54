/*
 * Opens the OpenAL device and context that voices and buffers play into, either the machine's own
 * or a loopback one that `Mix` draws samples from. Both go through `Open`, which publishes the
 * result in `s_current`, where other audio code looks before it makes OpenAL objects.
 */
#include "engine/audio/audio_output.h"

#include <vector>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/sound_source.h"
#include "engine/audio/voice.h"
#include "engine/base/log.h"

namespace vantora {
namespace {

/// Leaves room for a few loud sounds at once, so that the limiter only has to catch the worst moments.
constexpr float kHeadroom = 0.8f;

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::OpenDevice() { return Open(alcOpenDevice(nullptr), true); }

std::unique_ptr<AudioOutput> AudioOutput::OpenMemory() { return Open(alcLoopbackOpenDeviceSOFT(nullptr), false); }

std::unique_ptr<AudioOutput> AudioOutput::Open(ALCdevice* device, bool real_time) {
  std::vector<ALCint> attributes{ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE};
  if (!real_time) {
    attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT, ALC_FREQUENCY, kMemoryRate});
  }
  // Attributes are pairs of name and value ended by a zero, so this must follow the optional ones.
  attributes.push_back(0);

  ALCcontext* context = device ? alcCreateContext(device, attributes.data()) : nullptr;
  if (!context) {
    if (device) alcCloseDevice(device);
    LogInfo("There is no sound device: playing without sound.");
    return nullptr;
  }
  alcMakeContextCurrent(context);
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  alListenerf(AL_GAIN, kHeadroom);

  std::unique_ptr<AudioOutput> output(new AudioOutput);
  output->m_device = device;
  output->m_context = context;
  output->m_real_time = real_time;
  s_current = output.get();
  return output;
}

AudioOutput::~AudioOutput() {
  // Voices are retired and then dropped while the context is still current, because destroying
  // them deletes OpenAL sources. Clearing `s_current` afterwards tells any `SoundBuffer` that
  // outlives the context to leave its id alone.
  SoundSource::ReleaseVoices();
  Voice::DropFaded(true);
  s_current = nullptr;
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m_context);
  alcCloseDevice(m_device);
}

void AudioOutput::Suspend(bool suspended) {
  if (!IsRealTime()) return;
  if (suspended) {
    alcDevicePauseSOFT(s_current->m_device);
  } else {
    alcDeviceResumeSOFT(s_current->m_device);
  }
}

void AudioOutput::Mix(std::span<float> samples) {
  // OpenAL counts frames, two floats each: 882 floats are 441 frames, or 10 ms.
  alcRenderSamplesSOFT(m_device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

}  // namespace vantora
