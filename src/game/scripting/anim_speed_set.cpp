/*
 * Plays animations with a chosen speed set on all of their clip states, not just the default one.
 * AnimSpeedSet2 can play at its start, on an event or when called, as often as asked, while
 * AnimSpeedSet plays once, on its message.
 */
#include "game/scripting/anim_speed_set.h"

#include "engine/animation/animation.h"
#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(AnimSpeedSet2);

void AnimSpeedSet2::Describe(Type<AnimSpeedSet2>& type) {
  type.Field("animation_list", &AnimSpeedSet2::animation_list)
      .Field("anim_speed", &AnimSpeedSet2::anim_speed)
      .Field("anim_time", &AnimSpeedSet2::anim_time)
      .Field("on_start", &AnimSpeedSet2::on_start)
      .Field("on_run_event", &AnimSpeedSet2::on_run_event)
      .Field("play_automatically", &AnimSpeedSet2::play_automatically)
      .Message("OnPlayAnimation", &AnimSpeedSet2::OnPlayAnimation)
      .Message("OnRunEvent", &AnimSpeedSet2::OnRunEvent)
      .Message("OnDestroyMy", &AnimSpeedSet2::OnDestroyMy);
}

std::vector<Ref<Animation>> AnimSpeedSet2::Animations() const {
  std::vector<Ref<Animation>> animations = animation_list.empty() ? std::vector{Get<Animation>()} : animation_list;
  // Drops empty entries, and the object's own animation if it has none, so callers can loop
  // without checks.
  std::erase(animations, nullptr);
  return animations;
}

void AnimSpeedSet2::OnStart() {
  if (on_start) OnPlayAnimation();
}

void AnimSpeedSet2::OnRunEvent() {
  if (on_run_event) OnPlayAnimation();
}

// Both values stay in force for later plays too, until they are set again.
void AnimSpeedSet2::SetAnimInfo(float time_offset, float speed) {
  m_anim_time_offset = time_offset;
  anim_speed = speed;
}

void AnimSpeedSet2::OnPlayAnimation() {
  for (Animation* animation : Animations()) {
    animation->Play();
    for (ClipState* state : animation->States()) {
      state->speed = play_automatically ? anim_speed : 0;
      // With both at 0 the time stays where Play left it; 1 and an offset of 0.5 start at 1.5.
      // Sampling afterwards shows the pose at once, even at speed 0.
      if (anim_time != 0 || m_anim_time_offset != 0) state->time = anim_time + m_anim_time_offset;
    }
    animation->Sample();
  }
}

void AnimSpeedSet2::OnDestroyMy() {
  for (Animation* animation : Animations()) animation->Stop();
}

VANTORA_COMPONENT(AnimSpeedSet);

void AnimSpeedSet::Describe(Type<AnimSpeedSet>& type) {
  type.Field("animation_list", &AnimSpeedSet::animation_list)
      .Field("anim_speed", &AnimSpeedSet::anim_speed)
      .Message("RunEvents", &AnimSpeedSet::RunEvents);
}

void AnimSpeedSet::OnStart() { GetObject().Root().SetActiveRecursively(false); }

void AnimSpeedSet::CheckContent(std::vector<std::string>& problems) const {
  problems.push_back("at its start it switches off all of " + GetObject().Root().Name() + "; use AnimSpeedSet2");
}

void AnimSpeedSet::RunEvents() {
  // The first call sets the flag, even if the list is empty, and later calls end here.
  if (std::exchange(m_triggered, true)) return;
  for (Animation* animation : animation_list) {
    if (!animation) continue;
    animation->Play();
    for (ClipState* state : animation->States()) state->speed = anim_speed;
  }
}

}  // namespace vantora
