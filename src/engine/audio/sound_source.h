#pragma once

#include "engine/audio/sound.h"
#include "engine/world/component.h"

namespace vantora {

class Voice;
struct VoiceSettings;

/// Plays a sound from its object's place, in real time. Fields may be written at any time. It keeps time without a
/// sound device too, and stops when it is switched off.
class SoundSource : public Component {
 public:
  static void Describe(Type<SoundSource>& type);
  SoundSource();
  ~SoundSource() override;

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

  /// Hands every source's changes to the output and moves its time on; once a frame.
  static void UpdateAll();
  /// Takes every source out of the mix, keeping its place.
  static void ReleaseVoices();

  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  /// One sound on its way. While it has a voice that keeps the time; without one the frames do.
  struct Playback {
    /// False once it has ended.
    bool Advance(const VoiceSettings& settings);
    void Release();

    Ref<Sound> sound;
    float volume_scale = 1;
    float time = 0;
    bool started = false;
    std::unique_ptr<Voice> voice{};
  };

  bool CanSound() const { return IsEnabled() && GetObject().IsActive(); }
  void Enlist();
  /// False once it has nothing left to play.
  bool Update(const Object* ears);
  VoiceSettings Settings(const Object* ears) const;
  void Rewind(float time);

  Playback m_main;
  std::vector<Playback> m_one_shots;
  bool m_playing = false;
  bool m_cued = false;  ///< It was paused or sought, and has not moved on since.
  bool m_listed = false;
};

/// The ears. With none running, positional sounds are heard from the origin.
class Listener : public Component {
 public:
  static inline float s_volume = 1;
  static inline bool s_paused = false;  ///< Holds every source where it is.

  /// The running one that was enabled last; may be none.
  static Ref<Listener> Current();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace vantora
