#pragma once

#include <array>

#include "engine/world/component.h"
#include "game/combat/enemy_weapon_type.h"

namespace vantora {

// Enemy models carry no guns of their own: they name their mounts, and get a copy of a shared set of weapons.

class weapons;

VANTORA_ENUM(eWeaponSetType, WST_DEFAULT, WST_BIG_PLANE, WST_TANK, WST_COUNT);

/// An enemy model's cannon mounts, and the set that arms it.
class WeaponsDef : public Component {
 public:
  static void Describe(Type<WeaponsDef>& type);

  Ref<Object> cannon_left;
  Ref<Object> cannon_mid;
  Ref<Object> cannon_right;
  Ref<Object> cannon_back_left;
  Ref<Object> cannon_back_mid;
  Ref<Object> cannon_back_right;
  eWeaponSetType weapon_set_type = eWeaponSetType::WST_DEFAULT;
};

struct WeaponListInfo {
  static void Describe(Type<WeaponListInfo>& type);

  Ref<weapons> weapon;
  EnemyWeaponType weapon_type = EnemyWeaponType::EWT_DEFAULT;
};

/// A weapon for each slot. The weapons are children of this object.
class WeaponSet : public Component {
 public:
  static void Describe(Type<WeaponSet>& type);

  std::vector<WeaponListInfo> weapons_list;

  /// Moves the weapons under an enemy and hands them its mounts, so call it on a copy of the set.
  void InitWeapons(WeaponsDef* weapons_def, Object* parent_trans);
};

/// The three sets. It lives on the persistent weapons object.
class WeaponSetList : public Component {
 public:
  static void Describe(Type<WeaponSetList>& type);

  Ref<WeaponSet> weapon_set_default;
  Ref<WeaponSet> weapon_set_big_plane;
  Ref<WeaponSet> weapon_set_tank;

  /// None while the persistent weapons object is not loaded.
  static Ref<WeaponSet> GetWeaponSet(eWeaponSetType set_type);

  void InitWeaponSetList();

  static inline Ref<WeaponSetList> s_instance;

 private:
  std::array<Ref<WeaponSet>, Ordinal(eWeaponSetType::WST_COUNT)> m_weapon_set_list;
};

}  // namespace vantora
