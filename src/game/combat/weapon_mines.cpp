/*
 * Measures how far the player has moved since the last drop and, past `emit_distance`, emits one
 * bullet from the pool at the cannon. Enabling marks the player's position as the start, and each
 * drop moves the mark, so the two steps share `m_player_prev_rel_pos`.
 */
#include "game/combat/weapon_mines.h"

#include "engine/world/type.h"
#include "game/combat/bullets_manager.h"
#include "game/player/player_controller.h"

namespace vantora {

VANTORA_COMPONENT(WeaponMines);

void WeaponMines::Describe(Type<WeaponMines>& type) {
  type.Field("cannon_transform", &WeaponMines::cannon_transform)
      .Field("mine_bullet_mng", &WeaponMines::mine_bullet_mng)
      .Field("emit_distance", &WeaponMines::emit_distance);
}

void WeaponMines::InitWeapon() { m_player_prev_rel_pos = player_controller::s_player_pos; }

void WeaponMines::OnLateFrame() {
  if (Clock::Scale() == 0) return;
  // Both sides are squared: with 10 the squared distance must exceed 100. A long jump still yields
  // one mine, as the mark then moves to the player.
  if (DistanceSq(player_controller::s_player_pos, m_player_prev_rel_pos) <= Square(emit_distance)) return;
  mine_bullet_mng->EmitBullet(cannon_transform, cannon_transform->Position(), cannon_transform->Rotation());
  m_player_prev_rel_pos = player_controller::s_player_pos;
}

void WeaponMines::CheckContent(std::vector<std::string>& problems) const {
  if (!cannon_transform || !mine_bullet_mng) {
    problems.push_back("cannon_transform and mine_bullet_mng are required");
  } else if (Object& pool = mine_bullet_mng->GetObject(); pool.IsTemplate() && &pool.Root() != &GetObject().Root()) {
    problems.push_back("mine_bullet_mng must be a pool of the scene, not a template of its own");
  }
}

}  // namespace vantora
