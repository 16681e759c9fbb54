#pragma once

#include "engine/world/component.h"
#include "game/enemies/following_bullets.h"

namespace vantora {

/// Lets homing bullets and turrets find something that has no `ai_controller_spline`: a bunker, a part of a boss.
class Target : public Component {
 public:
  static void Describe(Type<Target>& type);

  bool on_start_add = true;  ///< Registers whenever it is enabled; otherwise only on "OnSpawn".

  void AddToEnemyList();
  void RemoveFromEnemyList();
  void SetFollowingBullet(Ref<bullet> follower);
  void ClearFollowingBullet(Ref<bullet> follower);
  void SetFollowingTurret(Ref<Object> turret) { m_following_turret = turret; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int m_enemy_list_ix = -1;
  FollowingBullets following_bullets;
  Ref<Object> m_following_turret;
};

}  // namespace vantora
