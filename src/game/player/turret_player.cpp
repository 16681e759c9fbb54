/*
 * Picks a target each frame, turns the turret towards it in yaw and switches the weapons with it.
 * The target comes from the search for enemies or, in the shop's preview, from this object itself,
 * which hops about as a dummy. Both ways fill m_enemy_plane_trans, which decides whether the
 * turret turns and the weapons are active.
 */
#include "game/player/turret_player.h"

#include "engine/math/random.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/player/camera_movement.h"
#include "game/player/player_controller.h"
#include "game/player/player_special_weapon.h"

namespace vantora {

VANTORA_COMPONENT(TurretPlayer);

void TurretPlayer::Describe(Type<TurretPlayer>& type) {
  type.Field("smooth_time", &TurretPlayer::smooth_time)
      .Field("smooth_max_speed", &TurretPlayer::smooth_max_speed)
      .Field("turret_trans", &TurretPlayer::turret_trans)
      .Field("target_enemy_type", &TurretPlayer::target_enemy_type)
      .Field("max_range", &TurretPlayer::max_range)
      .Field("max_target_cnt", &TurretPlayer::max_target_cnt)
      .Field("weapons_go", &TurretPlayer::weapons_go);
}

void TurretPlayer::CheckContent(std::vector<std::string>& problems) const {
  if (smooth_max_speed <= 0) problems.push_back("without a smooth_max_speed the turret never turns");
  if (turret_trans && turret_trans->IsWithin(GetObject())) {
    problems.push_back("the turret must not lie under this object, which the shop's preview moves about");
  }
}

void TurretPlayer::OnCreate() {
  // FindTarget takes the front of the list, so there must be at least one slot; 0 or less becomes
  // 1.
  max_target_cnt = std::max(max_target_cnt, 1);
  m_targets_list.resize(max_target_cnt);
}

void TurretPlayer::OnLateFrame() {
  if (!turret_trans || Clock::Delta() == 0) return;
  if (PlayerSpecialWeapon::s_main_menu_preview) {
    MoveDummyTarget();
  } else {
    FindTarget();
  }
  if (m_enemy_plane_trans) TurnToTarget();
  // Without a target the turret keeps its last heading and the weapons go off.
  if (weapons_go) weapons_go->SetActive(m_enemy_plane_trans != nullptr);
}

void TurretPlayer::FindTarget() {
  const Ref<globals> hub = globals::s_instance;
  m_targets_cnt = hub ? hub->GetEnemiesInRange(target_enemy_type, turret_trans, m_targets_list, max_range) : 0;
  // The count decides, not the entry, since the list keeps its size whether or not anything was
  // found.
  m_enemy_plane_trans = m_targets_cnt > 0 ? m_targets_list.front() : nullptr;
}

void TurretPlayer::MoveDummyTarget() {
  m_random_timer -= Clock::Delta();
  // The timer starts at 0, so the first preview frame places the dummy at once; after that it
  // moves about once a second.
  if (m_random_timer > 0) return;
  m_random_timer = 1;
  // Flattening can leave almost nothing of a steep direction. At a length of 0.1 or less a fixed
  // diagonal replaces it, as normalizing would be unreliable.
  const Vec3 direction = WithY(Random().OnUnitSphere(), 0);
  m_random_pos =
      turret_trans->Position() + Normalized(LengthSq(direction) > 0.01f ? direction : Vec3(1, 0, 1)) * max_range;
  GetObject().SetPosition(m_random_pos);
  m_enemy_plane_trans = GetObject();
}

// Shots fly on the flight plane, so it aims where the target appears to be on that.
void TurretPlayer::TurnToTarget() {
  // With the plane at height 0, the camera at (0, 100, 0) and an enemy at (30, 40, 0), the sight
  // meets the plane at (50, 0, 0), and that is the point aimed at.
  const Ray sight(camera_movement::s_camera_pos, m_enemy_plane_trans->Position() - camera_movement::s_camera_pos);
  float distance = 0;
  if (!player_controller::s_player_plane.Cast(sight, distance)) return;
  const float wanted = ToEuler(LookRotation(Normalized(WithY(sight.At(distance) - turret_trans->Position(), 0)))).y;
  Vec3 angles = turret_trans->Euler();
  // m_cur_rotation_speed_y carries the turning speed from frame to frame, which the smoothing
  // needs.
  angles.y = SmoothDampAngle(angles.y, wanted, m_cur_rotation_speed_y, smooth_time, smooth_max_speed, Clock::Delta());
  turret_trans->SetEuler(angles);
}

}  // namespace vantora
