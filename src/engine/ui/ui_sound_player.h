#pragma once

#include "engine/world/component.h"

namespace vantora {

class Sound;

/// Plays an interface sound on request. The sound goes on when its object is switched off.
class UISoundPlayer : public Component {
 public:
  static void Describe(Type<UISoundPlayer>& type);

  Ref<Sound> sound;
  float volume = 1;

  void Play() const { PlaySound(sound, volume); }
  /// None is ignored.
  static void PlaySound(Sound* sound, float volume = 1);
};

}  // namespace vantora
