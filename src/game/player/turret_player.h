#pragma once

#include "engine/world/component.h"
#include "game/core/game_enums.h"

namespace vantora {

/// Turns a turret on the player's plane towards an enemy, and lets it fire only while it has one. In the shop's preview
/// its own object is the dummy target, so the turret must not lie under it.
class TurretPlayer : public Component {
 public:
  static void Describe(Type<TurretPlayer>& type);

  float smooth_time = 0;
  float smooth_max_speed = 0;  ///< Degrees a second; at 0 it never turns.
  Ref<Object> turret_trans;
  eActiveEnemyType target_enemy_type = eActiveEnemyType::AET_ENEMY_ALL;
  float max_range = 50;
  int max_target_cnt = 1;  ///< 1 takes the nearest enemy; more take the first that is found.
  Ref<Object> weapons_go;  ///< Active while there is a target.

  void CheckContent(std::vector<std::string>& problems) const override;
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  void FindTarget();
  void MoveDummyTarget();
  void TurnToTarget();

  Ref<Object> m_enemy_plane_trans;
  std::vector<Ref<Object>> m_targets_list;
  int m_targets_cnt = 0;
  float m_cur_rotation_speed_y = 0;
  float m_random_timer = 0;
  Vec3 m_random_pos;
};

}  // namespace vantora
