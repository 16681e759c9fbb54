#pragma once

#include "engine/math/color.h"
#include "game/scripting/event_base.h"

namespace vantora {

/// Fades the screen to a colour and back. Unlike other events it switches itself on to run, and off afterwards.
class EventScreenFade : public EventBase {
 public:
  static void Describe(Type<EventScreenFade>& type);

  float fade_out_len = 0.5f;  ///< Seconds until the screen is covered.
  float fade_sustain = 0;
  float fade_in_len = 0.5f;
  Color fade_color = kBlack;

  void OnRunEvent();

 private:
  Routine FadeCR();
};

}  // namespace vantora
