/*
 * Loads sounds and hands out their takes. A streamed file is only measured here, while effects are
 * decoded into buffers if an output is open.
 */
#include "engine/audio/sound.h"

#include <fmt/core.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_file.h"
#include "engine/base/class_state.h"
#include "engine/math/random.h"

namespace vantora {
namespace {

/// Not the game's random source: a run must go the same way with and without a sound device.
RandomSource s_takes;

}  // namespace

VANTORA_CLASS_STATE(Sound, ClassState::StartingValues(s_takes));

std::unique_ptr<Sound> Sound::Load(const std::string& path) {
  std::string file = Resources::Locate(kFolder, path, {".wav", ".ogg"});
  if (file.empty()) return nullptr;

  auto sound = std::make_unique<Sound>();
  sound->m_length = SoundFile(file).Length();
  if (file.ends_with(".ogg")) {
    sound->m_streamed_file = file;
  } else if (AudioOutput::IsOpen()) {
    // Takes are numbered from 2 and the first missing number ends the search, so a gap hides the
    // later ones.
    for (int next = 2; !file.empty(); ++next) {
      SoundFile take(file);
      sound->m_takes.push_back(std::make_shared<SoundBuffer>(take));
      file = Resources::Locate(kFolder, fmt::format("{}.{}", path, next), {".wav"});
    }
  }
  return sound;
}

std::shared_ptr<const SoundBuffer> Sound::NextTake() {
  if (m_takes.empty()) return nullptr;
  const int count = static_cast<int>(m_takes.size());
  // A step below `count` cannot land on the same take: with three takes and the last at 2, steps
  // of 1 and 2 give 0 and 1.
  m_last_take = (m_last_take + s_takes.Int(1, count)) % count;
  return m_takes[m_last_take];
}

}  // namespace vantora
