#pragma once

#include "engine/animation/clip.h"
#include "game/scripting/event_base.h"

namespace vantora {

class Animation;
class ClipState;

/// What the two animation events share: they start one animation and stop another, ramping their speeds.
class AnimationEventBase : public EventBase {
 public:
  static void Describe(Type<AnimationEventBase>& type);

  Ref<Animation> animation_play;
  Ref<Clip> animation_clip;
  Ref<Animation> animation_stop;  ///< Stopped once `animation_play` has started, or has reached `anim_end_time`.
  float animation_speed = 1;      ///< Negative plays backwards.
  float anim_start_time = 0;
  float anim_end_time = 0;  ///< On the clip: it comes to rest about here. 0 plays on.
  bool rewind = true;       ///< Starts at `anim_start_time`, and stops `animation_stop` at once.
  float blend_time = 2;     ///< Seconds for each change of speed.

  void OnRunEvent();

 protected:
  void RampTo(ClipState& state, float speed);

 private:
  virtual bool CanRun() const { return true; }
  /// The state that now plays, if any.
  virtual Ref<ClipState> Play(Animation& animation) = 0;
  virtual void Stop(Animation& animation) = 0;
  /// A ramp has brought the state to a standstill.
  virtual void OnHalted(ClipState& state) {}

  Routine RunCR();
  Routine RampCR(Ref<ClipState> state, float target);
  void SetSpeed(ClipState& state, float speed);
  bool IsBeforeHalt(const ClipState& state) const;
};

/// Plays `animation_clip` as the animation's new default clip, or without one the default clip that it has.
class EventAnimation : public AnimationEventBase {
 public:
  static void Describe(Type<EventAnimation>& type);

  bool keep_enabled_on_zero_speed = false;  ///< A halted state goes on holding its pose.
  bool disable_anim_on_zero_speed = false;  ///< A halt disables `animation_stop`.

 private:
  Ref<ClipState> Play(Animation& animation) override;
  void Stop(Animation& animation) override;
  void OnHalted(ClipState& state) override;
};

/// Plays `animation_clip` on top of what the animation plays already.
class EventAnimationAdditive : public AnimationEventBase {
 public:
  static void Describe(Type<EventAnimationAdditive>& type);

  int additive_layer = 1;
  Wrap wrap_mode = Wrap::Default;

 private:
  bool CanRun() const override { return animation_clip; }
  Ref<ClipState> Play(Animation& animation) override;
  void Stop(Animation& animation) override;
  std::string StateName() const;
};

}  // namespace vantora
