/*
 * Chooses the clip for a crash, by kind or by chance. The answers point into the component's own
 * fields, so they must not outlive it.
 */
#include "game/destruction/crash_animation_set.h"

#include "engine/animation/clip.h"
#include "engine/world/type.h"
#include "game/destruction/debris.h"

namespace vantora {

namespace {

// Returns the address of its argument, so it must be given a field and not a temporary.
const CrashAnimationInfo* IfPresent(const CrashAnimationInfo& info) { return info.crash_animation ? &info : nullptr; }

}  // namespace

void CrashAnimationInfo::Describe(Type<CrashAnimationInfo>& type) {
  type.Field("crash_animation", &CrashAnimationInfo::crash_animation)
      .Field("speed_ratio", &CrashAnimationInfo::speed_ratio);
}

VANTORA_COMPONENT(CrashAnimationSet);

void CrashAnimationSet::Describe(Type<CrashAnimationSet>& type) {
  type.Field("crash_left_anim", &CrashAnimationSet::crash_left_anim)
      .Field("crash_right_anim", &CrashAnimationSet::crash_right_anim)
      .Field("crash_u_turn_anim", &CrashAnimationSet::crash_u_turn_anim);
}

const CrashAnimationInfo* CrashAnimationSet::GetCrashAnimationInfo(eCrashAnimType kind) const {
  if (kind == eCrashAnimType::CAT_LEFT && IfPresent(crash_left_anim)) return &crash_left_anim;
  if (kind == eCrashAnimType::CAT_RIGHT && IfPresent(crash_right_anim)) return &crash_right_anim;
  // Reached for `CAT_U_TURN` and for a side without a clip.
  return IfPresent(crash_u_turn_anim);
}

const CrashAnimationInfo* CrashAnimationSet::GetCrashAnimationInfoRandom() const {
  // The coin counts only if there is a left clip; without one the answer is the right clip or
  // null, and the U-turn is not tried.
  return IfPresent(crash_left_anim) && !CoinFlip() ? &crash_left_anim : IfPresent(crash_right_anim);
}

}  // namespace vantora
