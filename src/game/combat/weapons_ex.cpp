/*
 * Adds shown effects and per-bullet speeds to the bursts of the base gun. The base decides when a
 * burst begins and calls the overridden SpreadCannonFire, which starts the base burst and a second
 * routine for the effects beside it. The two share the burst's length but don't wait for each
 * other.
 */
#include "game/combat/weapons_ex.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(WeaponsEx);

void WeaponsEx::Describe(Type<WeaponsEx>& type) {
  type.Base<weapons>()
      .Field("on_spread_warmup", &WeaponsEx::on_spread_warmup)
      .Field("on_spread_fire_start", &WeaponsEx::on_spread_fire_start)
      .Field("on_spread_fire_end", &WeaponsEx::on_spread_fire_end)
      .Field("spread_warmup_time", &WeaponsEx::spread_warmup_time)
      .Field("spread_range_speed_mp", &WeaponsEx::spread_range_speed_mp)
      .Field("spread_range_speed_animate", &WeaponsEx::spread_range_speed_animate)
      .Field("spread_rot_speed_mp", &WeaponsEx::spread_rot_speed_mp)
      .Field("spread_rot_speed_animate", &WeaponsEx::spread_rot_speed_animate);
}

void WeaponsEx::OnCreate() {
  weapons::OnCreate();
  m_start_bullet_speed = GetBulletSpeed();
}

void WeaponsEx::OnEnable() {
  weapons::OnEnable();
  HideBurstObjects();
}

void WeaponsEx::EnableShooting(bool enable) {
  if (!enable) HideBurstObjects();
  weapons::EnableShooting(enable);
}

void WeaponsEx::HideBurstObjects() {
  for (Object* effect : {on_spread_warmup, on_spread_fire_start, on_spread_fire_end}) SetShown(effect, false);
}

void WeaponsEx::SpreadCannonFire() {
  weapons::SpreadCannonFire();
  StartRoutine(ShowBurstCR());
}

Routine WeaponsEx::ShowBurstCR() {
  SetShown(on_spread_fire_end, false);
  SetShown(on_spread_warmup, true);
  if (spread_warmup_time > 0) co_await Seconds(spread_warmup_time);
  SetShown(on_spread_fire_start, true);
  // With a burst of 2 seconds and a warm-up of 0.5 this waits 1.5; a warm-up longer than the burst
  // leaves no wait.
  co_await Seconds(std::max(spread_rot_time - spread_warmup_time, 0.f));
  SetShown(on_spread_fire_start, false);
  SetShown(on_spread_warmup, false);
  SetShown(on_spread_fire_end, true);
}

// The last speed stays, also for the single shots after the burst.
void WeaponsEx::UpdateSpreadAnimatedBulletSpeed(int spread_ix) {
  if (!spread_range_speed_animate && !spread_rot_speed_animate) return;
  float factor = 0;
  if (spread_range_speed_animate) {
    // Five bullets sample the curve at 0, 0.25, 0.5, 0.75 and 1. A lone bullet takes 0, which
    // avoids a division by zero.
    factor +=
        spread_range_speed_mp.Evaluate(spread_cnt > 1 ? Clamp01(static_cast<float>(spread_ix) / (spread_cnt - 1)) : 0);
  }
  if (spread_rot_speed_animate)
    factor += spread_rot_speed_mp.Evaluate(Clamp01(1 - m_spread_rot_time / spread_rot_time));
  // Scales the speed kept at creation, since bullet_speed is overwritten here and factors would
  // pile up.
  bullet_speed = m_start_bullet_speed * factor;
}

}  // namespace vantora
