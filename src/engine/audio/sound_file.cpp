#include "engine/audio/sound_file.h"

#include <vector>

#include <AL/al.h>
#include <AL/alext.h>
#include <fmt/core.h>

#include "engine/audio/audio_output.h"
#include "engine/world/asset.h"

namespace vantora {

SoundFile::SoundFile(const std::string& file) : m_file(file) {
  if (m_file.error()) throw ContentError(fmt::format("{}: {}", file, m_file.strError()));
  if (Channels() > 2 || Frames() <= 0) throw ContentError(file + ": a sound must be mono or stereo, and not empty");
}

std::int64_t SoundFile::ReadInto(unsigned buffer, std::int64_t frames) {
  // As reals, because a decoded peak may lie beyond full scale and would wrap round as an integer.
  std::vector<float> samples(frames * Channels());
  const std::int64_t read = m_file.readf(samples.data(), frames);
  if (read > 0) {
    alBufferData(buffer, Channels() == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(),
                 static_cast<ALsizei>(read * Channels() * sizeof(float)), Rate());
  }
  return read;
}

SoundBuffer::SoundBuffer(SoundFile& file) {
  alGenBuffers(1, &m_id);
  file.ReadInto(m_id, file.Frames());
}

SoundBuffer::~SoundBuffer() {
  // A closed output has taken its buffers with it.
  if (AudioOutput::IsOpen()) alDeleteBuffers(1, &m_id);
}

}  // namespace vantora
