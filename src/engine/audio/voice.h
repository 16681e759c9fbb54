#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace vantora {

class Sound;
class SoundBuffer;
class SoundStream;

struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  Vec3 offset;  ///< From the listener, along its axes; zero for a sound that has no place.
  float min_distance = 1;
  float max_distance = 500;
};

/// One sound in the output's mix, for as long as this lives.
class Voice {
 public:
  /// Null without an output, or when too many effects play already.
  static std::unique_ptr<Voice> Start(Sound& sound, float time, const VoiceSettings& settings);
  ~Voice();

  // Guns start several a second, so their memory is reused.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);

  /// Takes a voice out of the mix by fading it, since one cut dead clicks. The mixer eases a voice's gain to a new one
  /// over its next stretch of samples, so the voice is let go only once that stretch has surely been played.
  static void Retire(std::unique_ptr<Voice> voice);
  /// Lets go of the retired voices that have faded by now, or of all of them.
  static void DropFaded(bool all = false);

  /// Once a frame.
  void Update(const VoiceSettings& settings);
  bool HasEnded() const;
  /// Seconds since the start of the sound, or of an earlier pass of a streamed loop.
  float Time() const;

 private:
  explicit Voice(unsigned source);

  static inline int s_count = 0;

  unsigned m_source;
  std::shared_ptr<const SoundBuffer> m_buffer;
  std::unique_ptr<SoundStream> m_stream;
};

}  // namespace vantora
