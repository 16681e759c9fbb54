#pragma once

#include "game/player/player_special_weapon.h"

namespace vantora {

/// Puts the player in the gunner's cabin: for its attack time as SW_TAIL_GUNNER, or for as long as the level says as
/// SW_SUPER_TAIL_GUNNER.
class PlayerSpecialWeaponTailGunner : public PlayerSpecialWeapon {
 public:
  static void Describe(Type<PlayerSpecialWeaponTailGunner>& type);

  std::vector<Ref<Object>> special_weapon_gos;  ///< Shown while a level has switched it on.

  void InitWeapon() override;
  void ActivateWeapon() override;

  /// Costs no ammunition.
  void ActivateTailGunnerScreenFade();
  Routine DeactivateTailGunnerScreenFadeCR();
  void ActivateTailGunner();
  void DeactivateTailGunner();

 private:
  Routine ActivateTailGunnerTimedCR();
  void TakeOver();
  void HandBack();
  RoutineHandle StartFadedSwitch(bool activate);
};

}  // namespace vantora
