/*
 * Hands control to the tail gunner's cabin and back, by one of three paths: timed, faded or
 * immediate. Each begins with `TakeOver`, which activates the weapon and gives the shared
 * controller its damage, and ends with `HandBack`. The timed path does both itself, while the
 * other two need a matching call to leave the cabin.
 */
#include "game/player/player_special_weapon_tail_gunner.h"

#include "engine/world/type.h"
#include "game/hud/gui_hud.h"
#include "game/player/tail_gunner_controller.h"

namespace vantora {

VANTORA_COMPONENT(PlayerSpecialWeaponTailGunner);

void PlayerSpecialWeaponTailGunner::Describe(Type<PlayerSpecialWeaponTailGunner>& type) {
  type.Base<PlayerSpecialWeapon>().Field("special_weapon_gos", &PlayerSpecialWeaponTailGunner::special_weapon_gos);
}

void PlayerSpecialWeaponTailGunner::InitWeapon() {
  PlayerSpecialWeapon::InitWeapon();
  SetAllActive(special_weapon_gos, false);
}

void PlayerSpecialWeaponTailGunner::ActivateWeapon() {
  if (TailGunnerController::s_instance) StartRoutine(ActivateTailGunnerTimedCR());
}

Routine PlayerSpecialWeaponTailGunner::ActivateTailGunnerTimedCR() {
  TakeOver();
  // Waits for the fade to end, so the attack time counts only what comes after it.
  co_await StartFadedSwitch(true);
  co_await Seconds(m_attack_time);
  co_await StartFadedSwitch(false);
  HandBack();
}

void PlayerSpecialWeaponTailGunner::ActivateTailGunnerScreenFade() {
  const int stock = GetAmmo();
  TakeOver();
  // Gives back what the activation took: with 3 in stock and 2 left after it, this adds 1.
  AddAmmo(stock - GetAmmo());
  StartFadedSwitch(true);
  SetAllActive(special_weapon_gos, true);
}

Routine PlayerSpecialWeaponTailGunner::DeactivateTailGunnerScreenFadeCR() {
  SetAllActive(special_weapon_gos, false);
  // The weapon stays active until the fade is over, and only then is it handed back.
  co_await StartFadedSwitch(false);
  HandBack();
}

void PlayerSpecialWeaponTailGunner::ActivateTailGunner() {
  TakeOver();
  TailGunnerController::s_instance->TailGunnerActivate(true, weapon_type);
  SetAllActive(special_weapon_gos, true);
}

void PlayerSpecialWeaponTailGunner::DeactivateTailGunner() {
  SetAllActive(special_weapon_gos, false);
  TailGunnerController::s_instance->TailGunnerActivate(false, weapon_type);
  HandBack();
}

void PlayerSpecialWeaponTailGunner::TakeOver() {
  PlayerSpecialWeapon::ActivateWeapon();
  // Set before the cabin is switched on, so the gunner starts with this weapon's damage.
  TailGunnerController::s_instance->SetDamagePerSecond(DamageRate());
  GuiHud::Invalidate();
}

void PlayerSpecialWeaponTailGunner::HandBack() {
  DeactivateWeapon();
  GuiHud::Invalidate();
}

RoutineHandle PlayerSpecialWeaponTailGunner::StartFadedSwitch(bool activate) {
  return StartRoutine(TailGunnerController::s_instance->TailGunnerActivateScreenFadeCR(activate, weapon_type));
}

}  // namespace vantora
