/*
 * Keeps a running time that grows with each UpdateMy call and can be saved and restored; the curve
 * is evaluated at a time the caller passes in, not at the stored one.
 */
#include "game/core/animation_curve_my.h"

#include "engine/platform/stores.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(AnimationCurveMy);

void AnimationCurveMy::Describe(Type<AnimationCurveMy>& type) {
  type.Field("param_name", &AnimationCurveMy::param_name)
      .Field("anim_curve", &AnimationCurveMy::anim_curve)
      .Field("time_in_minutes", &AnimationCurveMy::time_in_minutes)
      .Field("m_time", &AnimationCurveMy::m_time)
      .Message("UpdateMy", &AnimationCurveMy::UpdateMy)
      .Message("SaveState", &AnimationCurveMy::SaveState)
      .Message("LoadState", &AnimationCurveMy::LoadState);
}

AnimationCurveMy::AnimationCurveMy() : anim_curve(Curve::Through({{0, 1}, {60, 2}})) {}

void AnimationCurveMy::UpdateMy() { m_time += Clock::Delta(); }

float AnimationCurveMy::Evaluate(float seconds) const {
  // In minutes mode, 90 seconds reads the curve at 1.5.
  return anim_curve.Evaluate(time_in_minutes ? seconds / 60 : seconds);
}

// The name is the storage key, so components with equal names share one saved time.
void AnimationCurveMy::SaveState() const { Stores::Plain().SetFloat(param_name, m_time); }

void AnimationCurveMy::LoadState() { m_time = Stores::Plain().GetFloat(param_name); }

}  // namespace vantora
