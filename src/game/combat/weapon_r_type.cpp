/*
 * Flies a pod out from its mount and keeps it ahead of the plane. Enabling puts the pod on the
 * mount and starts two routines: one swaps the guns and lengthens `m_detach_dist`, the other waits
 * to play the closing part of the clip. `OnLateFrame` reads that distance and eases the pod
 * towards the point it gives, so the routines never move the pod themselves.
 */
#include "game/combat/weapon_r_type.h"

#include "engine/animation/animation.h"
#include "engine/world/type.h"
#include "game/combat/trigger_damage.h"

namespace vantora {

namespace {

constexpr float kStartDistance = 5;
constexpr float kDetachTime = 1.1f;
constexpr float kClosingClipTime = 8;

}  // namespace

VANTORA_COMPONENT(WeaponRType);

void WeaponRType::Describe(Type<WeaponRType>& type) {
  type.Field("attack_time", &WeaponRType::attack_time)
      .Field("max_detach_dist", &WeaponRType::max_detach_dist)
      .Field("linked_transform", &WeaponRType::linked_transform)
      .Field("moving_transform", &WeaponRType::moving_transform)
      .Field("attached_weapons", &WeaponRType::attached_weapons)
      .Field("detached_weapons", &WeaponRType::detached_weapons)
      .Field("damage_trigger", &WeaponRType::damage_trigger)
      .Field("detach_anim", &WeaponRType::detach_anim)
      .Field("detach_anim_length", &WeaponRType::detach_anim_length)
      .Field("smooth", &WeaponRType::smooth)
      .Field("smooth_max_speed", &WeaponRType::smooth_max_speed)
      .Message("OnSetDamagePerSecond", &WeaponRType::OnSetDamagePerSecond)
      .Message("OnSetAttackTime", &WeaponRType::OnSetAttackTime);
}

void WeaponRType::InitWeapon() {
  Pod().SetPosition(linked_transform->Position());
  m_detach_dist = kStartDistance;
  m_first_frame = true;
  // Speed left over from an earlier flight would throw the pod off its mount.
  m_speed_smooth = kZero;
}

void WeaponRType::OnEnable() {
  InitWeapon();
  StartRoutine(DoWeaponCycleCR());
}

void WeaponRType::OnSetDamagePerSecond(float damage_per_second) {
  if (damage_trigger) damage_trigger->OnSetDamagePerSecond(damage_per_second);
}

Routine WeaponRType::DoWeaponCycleCR() {
  // Started before the test of `attack_time`, so the pod leaves even when it never closes.
  StartRoutine(DetachWeaponCR());
  if (attack_time == 0) co_return;
  co_await NextFrame();  // "OnSetAttackTime" comes just after the switching on.
  // With the defaults of 8 and 1 the closing starts after 7 s.
  co_await Seconds(attack_time - detach_anim_length);
  if (!detach_anim) co_return;
  detach_anim->Stop();
  detach_anim->Play();
  for (ClipState* state : detach_anim->States()) state->time = kClosingClipTime;
}

Routine WeaponRType::DetachWeaponCR() {
  if (detach_anim) {
    detach_anim->Rewind();
    detach_anim->Play();
  }
  if (detached_weapons) {
    detached_weapons->SetActive(true);
    detached_weapons->Broadcast("OnEnableShooting");
  }
  if (attached_weapons) {
    attached_weapons->Broadcast("OnDisableShooting");
    attached_weapons->SetActive(false);
  }
  for (float left = kDetachTime; left > 0;) {
    // Grows by the full distance each second: from 5 to 75 takes 70 / 75, about 0.93 s, which fits
    // into `kDetachTime`. A maximum below the starting 5 takes effect at the first step.
    m_detach_dist = std::min(max_detach_dist, m_detach_dist + max_detach_dist * Clock::Delta());
    left -= Clock::Delta();
    co_await NextFrame();
  }
  if (detach_anim) detach_anim->Stop();
}

void WeaponRType::OnLateFrame() {
  Object& pod = Pod();
  // The mount may have moved since `InitWeapon`, so the pod is put on it once more before the
  // smoothing begins.
  if (std::exchange(m_first_frame, false)) pod.SetPosition(linked_transform->Position());
  const Vec3 station = linked_transform->Position() + linked_transform->Forward() * m_detach_dist;
  // The lag grows with the distance: at 15 of 75 a `smooth` of 0.5 gives 0.1 s, at 75 the full 0.5
  // s. Near the plane the pod therefore follows tightly. A maximum of 0 would divide by zero, so
  // it takes the full lag.
  const float lag = max_detach_dist > 0 ? smooth * Clamp01(m_detach_dist / max_detach_dist) : smooth;
  pod.SetPosition(SmoothDamp(pod.Position(), station, m_speed_smooth, lag, smooth_max_speed, Clock::Delta()));
}

void WeaponRType::CheckContent(std::vector<std::string>& problems) const {
  if (!linked_transform) problems.push_back("linked_transform is required");
}

}  // namespace vantora
