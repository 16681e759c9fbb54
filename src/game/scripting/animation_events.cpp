/*
 * Starts one animation and stops another when an event runs, changing speeds gradually. RunCR
 * holds the sequence and leaves the handling of clips to Play and Stop of the derived classes.
 * Speed ramps are routines of their own, so RunCR goes on while they run, and they report a
 * standstill through OnHalted.
 */
#include "game/scripting/animation_events.h"

#include <fmt/core.h>

#include "engine/animation/animation.h"
#include "engine/world/type.h"

namespace vantora {

void AnimationEventBase::Describe(Type<AnimationEventBase>& type) {
  type.Field("animation_play", &AnimationEventBase::animation_play)
      .Field("animation_clip", &AnimationEventBase::animation_clip)
      .Field("animation_stop", &AnimationEventBase::animation_stop)
      .Field("animation_speed", &AnimationEventBase::animation_speed)
      .Field("anim_start_time", &AnimationEventBase::anim_start_time)
      .Field("anim_end_time", &AnimationEventBase::anim_end_time)
      .Field("rewind", &AnimationEventBase::rewind)
      .Field("blend_time", &AnimationEventBase::blend_time)
      .Message("OnRunEvent", &AnimationEventBase::OnRunEvent);
}

void AnimationEventBase::OnRunEvent() {
  if (IsEnabled() && CanRun()) StartRoutine(RunCR());
}

Routine AnimationEventBase::RunCR() {
  // SetSpeed tests for exactly 0, so a negative time must become 0 to mean an instant change.
  blend_time = std::max(blend_time, 0.f);
  if (const Ref<ClipState> state = animation_play ? Play(*animation_play) : nullptr) {
    if (rewind) {
      // The ramp starts from the state's current speed, so this makes it begin at rest. Without
      // rewind it blends on from whatever speed the state has.
      state->speed = 0;
      state->time = anim_start_time;
    }
    SetSpeed(*state, animation_speed);
    // Without an end time the other animation is stopped right away. The state is tested again
    // after each wait, since it may be gone by then.
    if (anim_end_time != 0) {
      while (state && IsBeforeHalt(*state)) co_await NextFrame();
      if (state) SetSpeed(*state, 0);
    }
  }
  if (animation_stop) Stop(*animation_stop);
}

// Slowing down covers half the distance of full speed, so it begins that much early.
bool AnimationEventBase::IsBeforeHalt(const ClipState& state) const {
  // With an end at 10, speed 1 and a blend of 2 s, slowing starts at 9; backwards at speed -1 to
  // an end at 2, it starts at 3.
  const float halt = anim_end_time - animation_speed * blend_time / 2;
  return animation_speed > 0 ? state.time < halt : state.time > halt;
}

void AnimationEventBase::SetSpeed(ClipState& state, float speed) {
  if (blend_time == 0) {
    state.speed = speed;
  } else {
    RampTo(state, speed);
  }
}

void AnimationEventBase::RampTo(ClipState& state, float speed) { StartRoutine(RampCR(state, speed)); }

Routine AnimationEventBase::RampCR(Ref<ClipState> state, float target) {
  const float start = state->speed;
  for (float left = blend_time; left > 0;) {
    // The weight runs from 1 down to 0: from 0 to 1 over 2 s, 1.5 s left give a speed of 0.25. The
    // line after the loop sets the exact target, which the steps may miss.
    state->speed = Lerp(target, start, left / blend_time);
    left -= Clock::Delta();
    co_await NextFrame();
    if (!state) co_return;
  }
  state->speed = target;
  if (target == 0) OnHalted(*state);
}

VANTORA_COMPONENT(EventAnimation);

void EventAnimation::Describe(Type<EventAnimation>& type) {
  type.Base<AnimationEventBase>()
      .Field("keep_enabled_on_zero_speed", &EventAnimation::keep_enabled_on_zero_speed)
      .Field("disable_anim_on_zero_speed", &EventAnimation::disable_anim_on_zero_speed);
}

Ref<ClipState> EventAnimation::Play(Animation& animation) {
  if (animation_clip && animation_clip != animation.clip) {
    for (const ClipState* state : animation.States()) {
      // Additive states are spared, so that clips layered on by EventAnimationAdditive survive the
      // change of default clip.
      if (!state->additive) animation.RemoveClip(state->Name());
    }
    animation.AddClip(*animation_clip, animation_clip->Name());
    animation.clip = animation_clip;
  }
  animation.Play();
  return animation.DefaultState();
}

void EventAnimation::Stop(Animation& animation) {
  if (rewind) return animation.Stop();
  // Only the first state is slowed down.
  if (const std::vector<Ref<ClipState>> states = animation.States(); !states.empty()) RampTo(*states.front(), 0);
}

// Ramps of the played state end here as well as those of the stopped one, so either can disable
// animation_stop.
void EventAnimation::OnHalted(ClipState& state) {
  if (!keep_enabled_on_zero_speed) state.playing = false;
  if (disable_anim_on_zero_speed && animation_stop) animation_stop->SetEnabled(false);
}

VANTORA_COMPONENT(EventAnimationAdditive);

void EventAnimationAdditive::Describe(Type<EventAnimationAdditive>& type) {
  type.Base<AnimationEventBase>()
      .Field("additive_layer", &EventAnimationAdditive::additive_layer)
      .Field("wrap_mode", &EventAnimationAdditive::wrap_mode);
}

std::string EventAnimationAdditive::StateName() const {
  // Clip and layer together name the state, such as "wave_layer_2", so one clip can run on several
  // layers and Stop finds what Play added. It needs a clip, which CanRun ensures.
  return fmt::format("{}_layer_{}", animation_clip->Name(), additive_layer);
}

Ref<ClipState> EventAnimationAdditive::Play(Animation& animation) {
  // The default clip isn't layered onto itself; the null makes RunCR go straight on to stopping
  // the other animation.
  if (animation_clip == animation.clip) return nullptr;
  const std::string name = StateName();
  Ref<ClipState> state = animation.State(name);
  if (!state) state = animation.AddClip(*animation_clip, name);
  state->layer = additive_layer;
  state->additive = true;
  if (wrap_mode != Wrap::Default) state->wrap = wrap_mode;
  animation.Play(name);
  return state;
}

void EventAnimationAdditive::Stop(Animation& animation) {
  if (animation_clip == animation.clip) return;
  if (rewind) return animation.Stop(StateName());
  if (const Ref<ClipState> state = animation.State(StateName())) RampTo(*state, 0);
}

}  // namespace vantora
