/*
 * Moves a value between two ends on unscaled time. OnFrame waits out the delay, advances
 * `m_progress` by the frame's share of the duration and calls Sample, which folds and eases the
 * progress and passes it to the subclass's Apply. The subclasses add just their ends and the write
 * to the widget or object, so they share timing, looping and finishing. UITweenPlayer starts the
 * tweens of several objects in one call.
 */
#include "engine/ui/ui_tween.h"

#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

float Ease(UIEase ease, float t) {
  constexpr float kOvershoot = 1.7f;
  switch (ease) {
    case UIEase::Linear: return t;
    case UIEase::In: return t * t;
    case UIEase::Out: return 1 - Square(1 - t);
    case UIEase::InOut: return SmoothStep(t);
    // Starts at 0 and ends at 1 but passes 1 on the way: t = 0.5 gives 1 + 0.25 * 0.35 = 1.0875.
    case UIEase::Back: return 1 + Square(t - 1) * ((kOvershoot + 1) * (t - 1) + kOvershoot);
  }
  return t;
}

template <class Tween>
void DescribeEnds(Type<Tween>& type) {
  type.template Base<UITween>().Field("from", &Tween::from).Field("to", &Tween::to);
}

}  // namespace

VANTORA_COMPONENT(UITween);
VANTORA_COMPONENT(UITweenAlpha);
VANTORA_COMPONENT(UITweenColor);
VANTORA_COMPONENT(UITweenPosition);
VANTORA_COMPONENT(UITweenScale);
VANTORA_COMPONENT(UITweenRotation);
VANTORA_COMPONENT(UITweenPlayer);

void UITween::Describe(Type<UITween>& type) {
  type.Field("duration", &UITween::duration)
      .Field("delay", &UITween::delay)
      .Field("ease", &UITween::ease)
      .Field("style", &UITween::style)
      .Field("replay", &UITween::replay)
      .Field("on_finished", &UITween::on_finished)
      .Message("PlayForward", &UITween::PlayForward)
      .Message("PlayReverse", &UITween::PlayReverse)
      .Message("ResetToBeginning", &UITween::ResetToBeginning)
      .Message("Restart", &UITween::Restart);
}

void UITween::Play(bool forward) {
  // Enabling can lead to OnEnable, which with `replay` sets the progress to 0, so it is kept here
  // and put back. `m_waited` is left alone, so turning round in mid-play does not wait for the
  // delay again.
  const float progress = m_progress;
  SetEnabled(true);
  m_progress = progress;
  m_forward = forward;
  m_resting = false;
  Sample();
}

void UITween::ResetToBeginning() {
  m_progress = m_waited = 0;
  m_forward = true;
  Sample();
}

void UITween::Restart() {
  ResetToBeginning();
  PlayForward();
}

void UITween::OnEnable() {
  m_resting = false;
  if (replay) {
    ResetToBeginning();
  } else {
    Sample();
  }
}

void UITween::OnFrame() {
  if (m_resting) return;
  m_waited += Clock::UnscaledDelta();
  if (m_waited < delay) return;

  // A duration of 0 covers the whole way in one step.
  const float step = duration > 0 ? Clock::UnscaledDelta() / duration : 1;
  m_progress += m_forward ? step : -step;
  if (style != UITweenStyle::Once) {
    // A loop wraps at 1, but there and back takes 2: Sample folds a progress of 1.3 to 0.7.
    m_progress = Repeat(m_progress, style == UITweenStyle::Loop ? 1 : 2);
    return Sample();
  }
  m_progress = Clamp01(m_progress);
  Sample();
  // The clamp gives exactly 0 or 1 at an end, so this comparison needs no tolerance.
  if (m_progress == (m_forward ? 1 : 0)) Finish();
}

void UITween::Sample() {
  const float t = PingPong(m_progress, 1);
  // The ends are exact, because others test an alpha against 0.
  Apply(t <= 0 || t >= 1 ? t : Ease(ease, t));
}

void UITween::Finish() {
  m_waited = 0;
  m_resting = true;
  if (!replay) SetEnabled(false);
  // Raised last, so that a handler which plays the tween again is not undone by the lines above.
  on_finished.Raise();
}

void UITweenAlpha::Describe(Type<UITweenAlpha>& type) { DescribeEnds(type); }

float UITweenAlpha::Value() const { return Get<UIWidget>() ? Get<UIWidget>()->Alpha() : 1; }

void UITweenAlpha::Apply(float blend) {
  if (const auto widget = Get<UIWidget>()) widget->SetAlpha(Clamp01(from * (1 - blend) + to * blend));
}

void UITweenColor::Describe(Type<UITweenColor>& type) { DescribeEnds(type); }

void UITweenColor::Apply(float blend) {
  if (const auto widget = Get<UIWidget>()) widget->SetColor(Lerp(from, to, blend));
}

void UITweenPosition::Describe(Type<UITweenPosition>& type) { DescribeEnds(type); }

void UITweenPosition::Apply(float blend) {
  const Vec2 value = from + (to - from) * blend;
  const Ref<UIWidget> widget = Get<UIWidget>();
  Vec3 position = GetObject().LocalPosition();
  for (const int axis : {0, 1}) {
    if (!widget || !widget->IsAnchored(axis)) position[axis] = value[axis];
  }
  GetObject().SetLocalPosition(position);
  // This comes after the position is written, because `position` still holds the old place on an
  // anchored axis and would overwrite the shifted one.
  if (widget) widget->SetShift(value);
}

void UITweenScale::Describe(Type<UITweenScale>& type) { DescribeEnds(type); }

void UITweenScale::Apply(float blend) { GetObject().SetLocalScale(from + (to - from) * blend); }

void UITweenRotation::Describe(Type<UITweenRotation>& type) { DescribeEnds(type); }

void UITweenRotation::Apply(float blend) { GetObject().SetLocalEuler({0, 0, LerpUnclamped(from, to, blend)}); }

void UITweenPlayer::Describe(Type<UITweenPlayer>& type) {
  type.Field("targets", &UITweenPlayer::targets)
      .Field("restart", &UITweenPlayer::restart)
      .Message("PlayForward", &UITweenPlayer::PlayForward)
      .Message("PlayReverse", &UITweenPlayer::PlayReverse);
}

void UITweenPlayer::Play(bool forward) {
  for (const Ref<Object>& target : targets.empty() ? std::vector<Ref<Object>>{GetObject()} : targets) {
    if (!target) continue;
    for (const Ref<UITween>& tween : target->GetAll<UITween>()) {
      // Playing in reverse leaves the progress as it is, whatever `restart` says.
      if (forward && restart) tween->ResetToBeginning();
      tween->Play(forward);
    }
  }
}

}  // namespace vantora
