#pragma once

#include "engine/audio/sound.h"
#include "engine/world/component.h"

namespace vantora {

/// Plays a sound from its object's place, in real time. Fields may be written at any time. It keeps time without a
/// sound device too, and stops when it is switched off.
class SoundSource : public Component {
 public:
  static void Describe(Type<SoundSource>& type);

  Ref<Sound> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool play_automatically = true;  ///< Plays whenever it is switched on.
  bool ignore_listener_volume = false;
  bool positional = false;  ///< Fades linearly between the two distances, and pans.
  float min_distance = 1;
  float max_distance = 500;

  /// From where it was paused or sought to, else from the start.
  void Play();
  /// Beside whatever else it plays.
  void PlayOnce(Sound* sound, float volume_scale = 1);
  void Pause();
  void Stop();
  bool IsPlaying() const;
  /// Seconds into the clip.
  float Time() const;
  void Seek(float seconds);
};

/// The ears. With none running, positional sounds are heard from the origin.
class Listener : public Component {
 public:
  static inline float s_volume = 1;
  static inline bool s_paused = false;
};

}  // namespace vantora
