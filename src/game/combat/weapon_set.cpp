/*
 * Finds the shared weapon set for a type and fits a set's weapons to an enemy. `GetWeaponSet`
 * registers the list at its first use and answers the shared set itself; `InitWeapons` then
 * reparents the weapons of the set it is called on and passes them the enemy's mounts.
 */
#include "game/combat/weapon_set.h"

#include "engine/base/class_state.h"
#include "engine/world/type.h"
#include "game/combat/weapons.h"
#include "game/core/global_player_data.h"

namespace vantora {

VANTORA_COMPONENT(WeaponsDef);

void WeaponsDef::Describe(Type<WeaponsDef>& type) {
  type.Field("cannon_left", &WeaponsDef::cannon_left)
      .Field("cannon_mid", &WeaponsDef::cannon_mid)
      .Field("cannon_right", &WeaponsDef::cannon_right)
      .Field("cannon_back_left", &WeaponsDef::cannon_back_left)
      .Field("cannon_back_mid", &WeaponsDef::cannon_back_mid)
      .Field("cannon_back_right", &WeaponsDef::cannon_back_right)
      .Field("weapon_set_type", &WeaponsDef::weapon_set_type);
}

void WeaponListInfo::Describe(Type<WeaponListInfo>& type) {
  type.Field("weapon", &WeaponListInfo::weapon).Field("weapon_type", &WeaponListInfo::weapon_type);
}

VANTORA_COMPONENT(WeaponSet);

void WeaponSet::Describe(Type<WeaponSet>& type) { type.Field("weapons_list", &WeaponSet::weapons_list); }

void WeaponSet::InitWeapons(WeaponsDef* weapons_def, Object* parent_trans) {
  for (const WeaponListInfo& info : weapons_list) {
    if (!info.weapon) continue;
    info.weapon->GetObject().SetParent(parent_trans);
    // The `weapons` components answer this by swapping their placeholder cannons for the mounts.
    info.weapon->GetObject().Broadcast("OnInitPrefabCannons", weapons_def);
  }
}

VANTORA_COMPONENT(WeaponSetList);
VANTORA_CLASS_STATE(WeaponSetList, ClassState::StartingValues(WeaponSetList::s_instance));

void WeaponSetList::Describe(Type<WeaponSetList>& type) {
  type.Field("weapon_set_default", &WeaponSetList::weapon_set_default)
      .Field("weapon_set_big_plane", &WeaponSetList::weapon_set_big_plane)
      .Field("weapon_set_tank", &WeaponSetList::weapon_set_tank);
}

Ref<WeaponSet> WeaponSetList::GetWeaponSet(eWeaponSetType set_type) {
  if (!s_instance) {
    const Ref<Object> armoury = GlobalPlayerData::GetSafeWeaponsInstance();
    const Ref<WeaponSetList> list = armoury ? armoury->Get<WeaponSetList>() : nullptr;
    // Nothing is registered on this path, so a later call looks again.
    if (!list) return nullptr;
    list->InitWeaponSetList();
  }
  // `at` throws for `WST_COUNT`, which is no set. An empty field of the list comes back as none.
  return s_instance->m_weapon_set_list.at(Ordinal(set_type));
}

void WeaponSetList::InitWeaponSetList() {
  s_instance = this;
  // The order must match `eWeaponSetType`, whose ordinal is the index. The fields are copied, so a
  // later change to them needs another call.
  m_weapon_set_list = {weapon_set_default, weapon_set_big_plane, weapon_set_tank};
}

}  // namespace vantora
