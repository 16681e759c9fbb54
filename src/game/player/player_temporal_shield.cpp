/*
 * Keeps the player's shield flag up for a countdown, tinting the bubble and making it blink near
 * the end. Activation shows the object and starts the countdown, which sets the flag, waits frame
 * by frame and then drops both flag and bubble. The shield weapon here only adds its fields to the
 * plain special weapon.
 */
#include "game/player/player_temporal_shield.h"

#include "engine/audio/sound_source.h"
#include "engine/render/material.h"
#include "engine/world/type.h"
#include "game/hud/gui_hud.h"
#include "game/player/player_controller.h"
#include "game/player/player_plane_model.h"

namespace vantora {

VANTORA_COMPONENT(PlayerTemporalShield);

void PlayerTemporalShield::Describe(Type<PlayerTemporalShield>& type) {
  type.Field("color_start", &PlayerTemporalShield::color_start)
      .Field("color_blink", &PlayerTemporalShield::color_blink)
      .Field("shield_material", &PlayerTemporalShield::shield_material);
}

void PlayerTemporalShield::CheckContent(std::vector<std::string>& problems) const {
  if (GetObject().GetAbove<PlayerPlaneModel>()) problems.push_back("a shield must not lie under a plane model");
}

void PlayerTemporalShield::ActivateTemporalShield(float shield_time, float blink_time) {
  // Ends a countdown still running, which would otherwise drop the new shield too early.
  StopAllRoutines();
  GetObject().SetActive(true);
  // The menu preview cuts off the blinking part: 6.1 seconds with 1.1 of blinking become 5 with 0.
  if (PlayerSpecialWeapon::s_main_menu_preview) shield_time -= std::exchange(blink_time, 0);
  StartRoutine(ActivateTemporalShieldTimedCR(shield_time, blink_time));
}

void PlayerTemporalShield::DeactivateTemporalShield() {
  player_controller::s_instance->SetTemporalShieldActive(false);
  GetObject().SetActive(false);
}

Routine PlayerTemporalShield::ActivateTemporalShieldTimedCR(float shield_time, float blink_time) {
  constexpr float kBlinkInterval = 0.1f;
  // The last run may have ended on the blink colour.
  Tint(color_start);
  player_controller::s_instance->SetTemporalShieldActive(true);
  GuiHud::Invalidate();

  float since_blink = 0;
  bool blinked = false;
  for (float time_left = shield_time; time_left > 0;) {
    time_left -= Clock::Delta();
    if (time_left < blink_time) since_blink += Clock::Delta();
    // The colour changes on the first frame past the interval. Counting restarts from zero, so the
    // real rhythm is slightly slower than 0.1 seconds.
    if (since_blink > kBlinkInterval) {
      since_blink = 0;
      blinked = !blinked;
      Tint(blinked ? color_blink : color_start);
    }
    co_await NextFrame();
  }
  DeactivateTemporalShield();
  GuiHud::Invalidate();
}

void PlayerTemporalShield::Tint(Color color) {
  if (shield_material) shield_material->SetColor("_TintColor", color);
}

VANTORA_COMPONENT(PlayerSpecialWeaponShield);

void PlayerSpecialWeaponShield::Describe(Type<PlayerSpecialWeaponShield>& type) {
  type.Base<PlayerSpecialWeapon>()
      .Field("shield_sound", &PlayerSpecialWeaponShield::shield_sound)
      .Field("blick_time", &PlayerSpecialWeaponShield::blick_time);
}

}  // namespace vantora
