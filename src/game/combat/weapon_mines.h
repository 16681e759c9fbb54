#pragma once

#include "engine/world/component.h"
#include "game/combat/late_rank.h"

namespace vantora {

class BulletsManager;

/// Drops a mine whenever the player has flown a set distance.
class WeaponMines : public Component {
 public:
  static constexpr int kLateRank = kTargeterRank;

  static void Describe(Type<WeaponMines>& type);

  Ref<Object> cannon_transform;         ///< Required.
  Ref<BulletsManager> mine_bullet_mng;  ///< Required, and not a template of its own: no shared copy is made.
  float emit_distance = 10;

  void InitWeapon();

  void OnEnable() override { InitWeapon(); }
  void OnLateFrame() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  Vec3 m_player_prev_rel_pos;
};

}  // namespace vantora
