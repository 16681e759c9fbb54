#pragma once

#include "engine/math/curve.h"
#include "game/combat/weapons.h"

namespace vantora {

/// A gun that announces its bursts with a warm-up, and can shape a fan by the speed of its bullets.
class WeaponsEx : public weapons {
 public:
  static void Describe(Type<WeaponsEx>& type);

  Ref<Object> on_spread_warmup;      ///< Shown throughout a burst.
  Ref<Object> on_spread_fire_start;  ///< Shown from the end of the warm-up.
  Ref<Object> on_spread_fire_end;    ///< Shown after a burst.
  float spread_warmup_time = 0;
  Curve spread_range_speed_mp = Curve::Through({{0, 0.5f}, {1, 1}});  ///< From a fan's first bullet to its last.
  bool spread_range_speed_animate = false;
  Curve spread_rot_speed_mp = Curve::Through({{0, 0.5f}, {1, 1}});  ///< Over a burst. Adds to the other curve.
  bool spread_rot_speed_animate = false;

  void EnableShooting(bool enable) override;

  void OnCreate() override;
  void OnEnable() override;

 private:
  void SpreadCannonFire() override;
  void UpdateSpreadAnimatedBulletSpeed(int spread_ix) override;
  Routine ShowBurstCR();
  void HideBurstObjects();

  float m_start_bullet_speed = 0;
};

}  // namespace vantora
