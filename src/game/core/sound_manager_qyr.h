#pragma once

#include <array>

#include "engine/world/component.h"

namespace vantora {

class SoundSource;

/// Plays short sounds for objects that may be gone before their sound ends. The oldest sound gives way.
class SoundManagerQyr : public Component {
 public:
  static constexpr int MAX_SOUNDS = 20;

  static inline Ref<SoundManagerQyr> s_instance;

  static void CreateInstance();
  /// With that source's clip, pitch, volume and place. Dropped if the same has only just started at least as loudly.
  static void Play(const SoundSource* source);
  static void ClearStaticData();

 private:
  struct AudioSourceInfo {
    Ref<SoundSource> audio_source;
    float played_at_time;  ///< In scene time.
  };

  void InitArrays();

  static std::array<AudioSourceInfo, MAX_SOUNDS> s_audio_source_list;
  static inline int s_audio_source_ix = 0;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora
