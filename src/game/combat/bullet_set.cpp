/*
 * Turns the configured list into a table indexed by bullet kind, from which weapons get their pool
 * or particle system. `InitBulletSet` builds the table and publishes the instance that the static
 * methods share; `SetWeaponBullet` triggers it if nobody has yet.
 */
#include "game/combat/bullet_set.h"

#include "engine/base/class_state.h"
#include "engine/particles/particles.h"
#include "engine/world/type.h"
#include "game/combat/bullets_manager.h"
#include "game/combat/weapons.h"
#include "game/core/global_player_data.h"

namespace vantora {

VANTORA_COMPONENT(BulletSet);
VANTORA_CLASS_STATE(BulletSet, ClassState::StartingValues(BulletSet::s_instance));

void BulletSet::Describe(Type<BulletSet>& type) { type.Field("bullets_info_list", &BulletSet::bullets_info_list); }

void BulletSet::BulletTypeGOInfo::Describe(Type<BulletTypeGOInfo>& type) {
  type.Field("bullet_type", &BulletSet::BulletTypeGOInfo::bullet_type)
      .Field("bullets_manager", &BulletSet::BulletTypeGOInfo::bullets_manager)
      .Field("bullets_particler", &BulletSet::BulletTypeGOInfo::bullets_particler);
}

void BulletSet::InitBulletSet() {
  s_instance = this;
  GetObject().KeepAcrossScenes();
  m_bullets_sorted_list = {};
  // A later entry replaces the earlier one whole, so a pool given only in the first is lost.
  for (const BulletTypeGOInfo& info : bullets_info_list) m_bullets_sorted_list.at(Ordinal(info.bullet_type)) = info;
}

void BulletSet::SetWeaponBullet(weapons& weapon) {
  if (!s_instance) {
    const Ref<Object> armoury = GlobalPlayerData::GetSafeWeaponsInstance();
    const Ref<BulletSet> set = armoury ? armoury->Get<BulletSet>() : nullptr;
    if (!set) return;
    set->InitBulletSet();
  }
  // A kind without an entry finds a default one with neither source, and the weapon keeps what it
  // had.
  const BulletTypeGOInfo& source = s_instance->m_bullets_sorted_list.at(Ordinal(weapon.bullet_type));
  // The pool wins when an entry has both.
  if (source.bullets_manager) {
    weapon.bullet_canon_mng = source.bullets_manager;
  } else if (source.bullets_particler) {
    weapon.SetBulletParticleSystem(source.bullets_particler);
  }
}

void BulletSet::DeactivateStaticPlayer() {
  if (!s_instance) return;
  for (const BulletTypeGOInfo& info : s_instance->m_bullets_sorted_list) {
    if (!info.bullets_particler) continue;
    info.bullets_particler->GetObject().SetActive(false);
    info.bullets_particler->Clear();
  }
}

}  // namespace vantora
