/*
 * Keeps a value of 0..1 and shows it by a filled foreground, a thumb or both. Dragging turns the
 * pointer's place along `Track` into a value, and `ShowValue` turns the value back into a place on
 * the same track, so both must agree on direction. The scroll bar overrides both methods to fit
 * the length of its thumb.
 */
#include "engine/ui/ui_slider.h"

#include "engine/world/type.h"

namespace vantora {

VANTORA_COMPONENT(UISlider);
VANTORA_COMPONENT(UIScrollBar);

void UISlider::Describe(Type<UISlider>& type) {
  type.Field("value", &UISlider::m_value)
      .Field("foreground", &UISlider::foreground)
      .Field("thumb", &UISlider::thumb)
      .Field("direction", &UISlider::direction)
      .Field("steps", &UISlider::steps)
      .Field("on_change", &UISlider::on_change)
      .Message("StepUp", &UISlider::StepUp)
      .Message("StepDown", &UISlider::StepDown);
}

void UISlider::SetValue(float value) {
  value = Clamp01(value);
  // With 5 steps, 0.6 becomes 2.4, is rounded to 2 and gives 0.5. Rounding before the comparison
  // keeps a drag within one step from raising `on_change`.
  if (steps > 1) value = Round(value * (steps - 1)) / (steps - 1);
  if (!Change(m_value, value)) return;
  ShowValue();
  on_change.Raise();
}

float UISlider::Alpha() const {
  return Get<UIWidget>() ? Get<UIWidget>()->Alpha() : foreground ? foreground->Alpha() : 1;
}

void UISlider::SetAlpha(float alpha) {
  if (const Ref<UIWidget> widget = Get<UIWidget>() ? Get<UIWidget>() : Ref<UIWidget>(foreground))
    widget->SetAlpha(alpha);
}

void UISlider::ShowValue() {
  if (foreground) foreground->SetFillAmount(m_value);
  if (!thumb || !Get<UIWidget>()) return;

  const UIBox track = Track();
  Vec2 place = track.Center();
  place[Axis()] = track.At(Vec2(IsReversed() ? 1 - m_value : m_value))[Axis()];
  const Vec3 position = GetObject().PointToWorld(Vec3(place, 0));
  Object& knob = thumb->GetObject();
  const float negligible = std::abs(GetObject().WorldScale().x) * 0.01f;
  if (Distance(position, knob.Position()) > negligible) knob.SetPosition(position);
}

UIBox UISlider::Track() const { return Get<UIWidget>()->LocalBox(); }

void UISlider::OnPointerDrag(Vec3 point) {
  const UIBox track = Track();
  const float along = InverseLerp(track.low[Axis()], track.high[Axis()], GetObject().PointToLocal(point)[Axis()]);
  SetValue(IsReversed() ? 1 - along : along);
}

void UIScrollBar::Describe(Type<UIScrollBar>& type) { type.Base<UISlider>(); }

void UIScrollBar::SetShare(float share) {
  m_share = Clamp01(share);
  SetAlpha(m_share < 1 ? 1 : 0);
  // The value may be unchanged, but a new length also moves the thumb.
  ShowValue();
}

float UIScrollBar::ThumbLength() const {
  constexpr float kLeastShare = 0.08f;
  // Asks the base class by name, because this class's `Track` calls `ThumbLength` and would
  // recurse without end.
  return UISlider::Track().Size()[Axis()] * std::max(m_share, kLeastShare);
}

void UIScrollBar::ShowValue() {
  if (thumb && Get<UIWidget>()) {
    if (Axis() == 0) {
      thumb->SetWidth(ThumbLength());
    } else {
      thumb->SetHeight(ThumbLength());
    }
  }
  UISlider::ShowValue();
}

UIBox UIScrollBar::Track() const {
  UIBox track = UISlider::Track();
  // The track is for the thumb's middle: on 200 units with a share of 0.25, the thumb is 50 long
  // and its middle travels from 25 to 175.
  track.low[Axis()] += ThumbLength() / 2;
  track.high[Axis()] -= ThumbLength() / 2;
  return track;
}

}  // namespace vantora
