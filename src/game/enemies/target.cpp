/*
 * Keeps an object in the shared enemy list while it can be aimed at, and remembers which bullets
 * and turret follow it. `m_enemy_list_ix` holds its slot, with -1 for unregistered. Leaving the
 * list also lets go of the followers.
 */
#include "game/enemies/target.h"

#include "engine/world/type.h"
#include "game/combat/bullet.h"
#include "game/core/globals.h"
#include "game/destruction/camera_collider.h"

namespace vantora {

VANTORA_COMPONENT(Target);

void Target::Describe(Type<Target>& type) {
  type.Field("on_start_add", &Target::on_start_add)
      .Watch("m_enemy_list_ix", &Target::m_enemy_list_ix)
      .Message("OnSpawn", &Target::AddToEnemyList)
      .Message("OnDestroyMy", &Target::RemoveFromEnemyList)
      .Message("SetFollowingBullet", &Target::SetFollowingBullet)
      .Message("ClearFollowingBullet", &Target::ClearFollowingBullet)
      .Message("SetFollowingTurret", &Target::SetFollowingTurret);
}

void Target::OnEnable() {
  if (on_start_add) AddToEnemyList();
}

void Target::OnDisable() {
  // While the scene is torn down, the list and the followers may be going too, so nothing is told
  // to them.
  if (!globals::s_destroying_scene) RemoveFromEnemyList();
}

void Target::AddToEnemyList() {
  // Enabling and "OnSpawn" may both ask for registration; the second request does nothing.
  if (m_enemy_list_ix != -1 || !globals::s_instance) return;
  const Ref<camera_collider> proxy = Get<camera_collider>();
  m_enemy_list_ix = globals::s_instance->AddEnemy(GetObject(), proxy ? proxy->GetParentDestroyable() : nullptr,
                                                  proxy && proxy->IsEnabled() ? &GetObject() : nullptr,
                                                  eActiveEnemyType::AET_ENEMY_OTHER);
  // Followers from an earlier registration don't carry over to the new one.
  m_following_turret = nullptr;
  following_bullets.Forget();
}

void Target::RemoveFromEnemyList() {
  const int slot = std::exchange(m_enemy_list_ix, -1);
  if (globals::s_instance) globals::s_instance->RemoveEnemy(slot);
  following_bullets.Release();
  // The field is cleared before the message goes out, so a handler that calls back finds no turret
  // and can't cause a second message.
  if (Object* turret = std::exchange(m_following_turret, nullptr)) turret->Send("ResetEnemyPlane");
}

void Target::SetFollowingBullet(Ref<bullet> follower) { following_bullets.Add(follower); }

void Target::ClearFollowingBullet(Ref<bullet> follower) { following_bullets.Remove(follower); }

}  // namespace vantora
