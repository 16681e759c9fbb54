/*
 * Covers the screen with a colour and uncovers it again in a routine that writes the HUD's fade
 * colour frame by frame and disables the component at the end.
 */
#include "game/scripting/event_screen_fade.h"

#include "engine/world/type.h"
#include "game/hud/gui_hud.h"

namespace vantora {

VANTORA_COMPONENT(EventScreenFade);

void EventScreenFade::Describe(Type<EventScreenFade>& type) {
  type.Field("fade_out_len", &EventScreenFade::fade_out_len)
      .Field("fade_sustain", &EventScreenFade::fade_sustain)
      .Field("fade_in_len", &EventScreenFade::fade_in_len)
      .Field("fade_color", &EventScreenFade::fade_color)
      .Message("OnRunEvent", &EventScreenFade::OnRunEvent);
}

void EventScreenFade::OnRunEvent() {
  // Component and object are switched on before the routine starts; FadeCR later undoes only the
  // first, so the object stays active.
  SetEnabled(true);
  GetObject().SetActive(true);
  StartRoutine(FadeCR());
}

Routine EventScreenFade::FadeCR() {
  const Color color = fade_color;
  const auto cover = [color](float share) { GuiHud::SetScreenFadeColor(color.WithAlpha(color.a * share)); };

  for (float left = fade_out_len; left > 0;) {
    left -= Clock::Delta();
    cover(1 - SmoothStep(left / fade_out_len));
    co_await NextFrame();
  }
  // With a fade-out length of zero the loop is skipped and this line alone covers the screen.
  cover(1);
  co_await Seconds(std::max(fade_sustain, 0.f));
  for (float left = fade_in_len; left > 0;) {
    left -= Clock::Delta();
    cover(SmoothStep(left / fade_in_len));
    co_await NextFrame();
  }
  cover(0);
  co_await NextFrame();
  SetEnabled(false);
}

}  // namespace vantora
