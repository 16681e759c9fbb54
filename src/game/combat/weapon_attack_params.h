#pragma once

#include "game/combat/shoot_direction_type.h"

namespace vantora {

/// How one attacker of a wave shoots. It travels with the message "SetWeaponAttackParams".
struct WeaponAttackParams {
  void SetParams(float rate, ShootDirectionType direction, float rotation, float rotation_spread, float delay,
                 float time, float place_in_wave) {
    *this = {rate, direction, rotation, rotation_spread, delay, time, place_in_wave};
  }

  float firerate = 1;  ///< Shots a second; 0.01 or less keeps the weapon's own.
  ShootDirectionType shoot_direction_type = ShootDirectionType::WEAPON_DEFINED;
  float shoot_rotation = 0;         ///< Degrees added to the aim.
  float shoot_rotation_spread = 0;  ///< The wave's aims fan out this many degrees to either side.
  float shoots_delay = 0;           ///< Seconds to the first shot; 0 keeps the weapon's own.
  float shoot_time = 0;             ///< Seconds of fire after that; 0.01 or less is until stopped.
  float attacks_lerp = 0;           ///< This attacker's place in its wave, 0..1.
};

}  // namespace vantora
