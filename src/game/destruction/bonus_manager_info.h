#pragma once

#include <string>

namespace vantora {

template <class T>
class Type;

/// What one mission part may drop.
struct BonusManagerInfo {
  static void Describe(Type<BonusManagerInfo>& type);

  /// Takes the counts that a JSON object names and keeps the others. False if the text is not an object.
  bool Deserialize(const std::string& json);
  void AssignFrom(const BonusManagerInfo& source) { *this = source; }

  int coins_cnt = 1000;  ///< The value of the coins, not their number.
  int ground_coins_cnt = 1000;
  int health_cnt = 10;
  int life_cnt = 0;  ///< Lives never drop, nor do the four special weapons.
  int weapon_cnt = 0;
  int side_planes_cnt = 0;
  int sw_rockets_cnt = 0;
  int sw_timewarp_cnt = 0;
  int sw_lighting_cnt = 0;
  int sw_shield_cnt = 0;
  int gem_percent_propability = 25;  ///< Of a gem at the victory. 100 + n is n gems for certain.
};

}  // namespace vantora
