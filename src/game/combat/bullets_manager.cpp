/*
 * Fires bullets from a ring of copies and steps everything in flight. The list, its count and the
 * index of the running pass are static, so all pools share them. Bullets in flight fill the front
 * of the array without gaps, and each knows its place by `m_bullet_ix`; code that moves one must
 * update both. `EmitBullet` appends to the list, and `DeactivateBullet` closes the gap with the
 * last entry.
 */
#include "game/combat/bullets_manager.h"

#include "engine/base/class_state.h"
#include "engine/base/log.h"
#include "engine/world/type.h"
#include "game/combat/bullet.h"
#include "game/combat/shared_instances.h"

namespace vantora {

VANTORA_COMPONENT(BulletsManager);
VANTORA_CLASS_STATE(BulletsManager, ClassState::StartingValues(BulletsManager::s_active_bullets_cnt,
                                                               BulletsManager::s_active_bullets_array,
                                                               BulletsManager::s_update_bullet_ix));

void BulletsManager::Describe(Type<BulletsManager>& type) {
  type.Field("bullet_prefab", &BulletsManager::bullet_prefab)
      .Field("bullets_cnt", &BulletsManager::bullets_cnt)
      .Static("s_active_bullets_cnt", &s_active_bullets_cnt);
}

Ref<BulletsManager> BulletsManager::CreatePrefabInstance(BulletsManager* pool) {
  static SharedInstances<BulletsManager> shared;
  return shared.Of(pool);
}

void BulletsManager::OnStart() { FillOnce(); }

// A weapon that has only just made its pool may use it before its first frame.
void BulletsManager::FillOnce() {
  if (!bullet_prefab || !bullets_array.empty()) return;
  const SharingScope sharing(*this);
  for (int i = 0; i < bullets_cnt; ++i) {
    const Ref<Object> copy = bullet_prefab->Copy(GetObject().Position(), kNoRotation);
    copy->SetActive(false);
    copy->SetParent(&GetObject());
    bullets_array.push_back(copy->Get<bullet>());
    bullets_array.back()->m_pool = GetObject();
  }
  // A model standing in the scene is itself a live object, so it is hidden once the copies exist.
  if (!bullet_prefab->IsTemplate()) bullet_prefab->SetActive(false);
}

void BulletsManager::EmitBullet(Object* sender_trans, Vec3 pos, Quat rot, float speed, Object* forced_enemy_to_follow,
                                bool using_forced_enemy_to_follow) {
  FillOnce();
  if (!sender_trans || bullets_array.empty() || s_active_bullets_cnt >= kMaxActiveBullets) return;
  const Ref<bullet> next = bullets_array[activeIndex];
  // A bullet can be hidden and still hold its slot, so both are checked. The ring does not advance
  // here, and the next shot tries the same bullet again.
  if (next && (next->GetObject().IsActiveSelf() || next->m_bullet_ix != -1)) return;
  activeIndex = (activeIndex + 1) % static_cast<int>(bullets_array.size());
  // A destroyed bullet costs this one shot, but the ring has already moved past it.
  if (!next) return;

  const int slot = s_active_bullets_cnt++;
  s_active_bullets_array[slot] = next;
  next->EmitBullet(sender_trans, pos, rot, slot, speed, forced_enemy_to_follow, using_forced_enemy_to_follow);
}

void BulletsManager::SetBulletsDamage(float damage_per_bullet) {
  // Without this, damage set before the first frame would find no copies to reach.
  FillOnce();
  for (bullet* copy : bullets_array) {
    if (copy) copy->damage = damage_per_bullet;
  }
}

Ref<bullet> BulletsManager::GetBullet() {
  if (!m_bullet && bullet_prefab) m_bullet = bullet_prefab->Get<bullet>();
  return m_bullet;
}

void BulletsManager::UpdateInternalAll() {
  for (s_update_bullet_ix = 0; s_update_bullet_ix < s_active_bullets_cnt; ++s_update_bullet_ix) {
    // Several bullets may be freed during one step: two freed at index 0 leave -2, the loop raises
    // it to -1, and this skips ahead to 0.
    if (s_update_bullet_ix < 0) continue;
    if (bullet* flying = s_active_bullets_array[s_update_bullet_ix]) {
      flying->UpdateInternal();
    } else {
      DeactivateBullet(s_update_bullet_ix);
    }
  }
}

void BulletsManager::DeactivateBullet(int bullet_ix) {
  if (s_active_bullets_cnt < 1) {
    LogError("FATAL ERROR : static public void DeactivateBullet( int bullet_ix  )");
    s_active_bullets_cnt = 0;
    return;
  }
  // With five in flight, freeing slot 1 moves the bullet from slot 4 into it and leaves four. The
  // freed bullet's own `m_bullet_ix` is not reset here, yet `EmitBullet` refuses any bullet whose
  // index is not -1.
  const int last_ix = --s_active_bullets_cnt;
  const Ref<bullet> last = std::exchange(s_active_bullets_array[last_ix], nullptr);
  if (bullet_ix != last_ix) {
    s_active_bullets_array[bullet_ix] = last;
    if (last) last->m_bullet_ix = bullet_ix;
  }
  // So that a running pass still visits the bullet that has moved.
  --s_update_bullet_ix;
}

void BulletsManager::DeactivateBulletsOnLevelExit() {
  for (Ref<bullet>& slot : s_active_bullets_array) {
    // The slot is emptied before the call, and the count is cleared once for all after the loop.
    if (const Ref<bullet> flying = std::exchange(slot, nullptr)) flying->DeactivateOnLevelExit();
  }
  s_active_bullets_cnt = 0;
}

void BulletsManager::CheckContent(std::vector<std::string>& problems) const {
  if (!bullet_prefab || !bullet_prefab->Get<bullet>()) problems.push_back("bullet_prefab must carry a bullet");
}

}  // namespace vantora
