#pragma once

#include "engine/ui/ui_control.h"
#include "engine/ui/ui_picture.h"
#include "engine/world/event.h"

namespace vantora {

/// A value of 0..1 along the widget of its object: a progress bar or, with a thumb, a slider that can be dragged.
/// Setting it from code raises `on_change` too.
class UISlider : public UIControl {
 public:
  static void Describe(Type<UISlider>& type);

  Ref<UIPicture> foreground;  ///< Filled as far as the value.
  Ref<UIWidget> thumb;
  UIFill direction = UIFill::Right;  ///< In which the thumb moves as the value grows.
  int steps = 0;                     ///< The number of values that it can take; 0 for any.
  Event on_change;

  float Value() const { return m_value; }
  void SetValue(float value);
  /// By one step, or by a tenth: for buttons and keys.
  void StepUp() { SetValue(m_value + StepLength()); }
  void StepDown() { SetValue(m_value - StepLength()); }
  /// Of the whole bar.
  float Alpha() const;
  void SetAlpha(float alpha);

  /// Puts the foreground and the thumb where the value says.
  virtual void ShowValue();

  bool TakesPointer() const override { return thumb && IsEnabled(); }
  bool TakesDrags() const override { return true; }
  void OnPointerDown(Vec3 point) override { OnPointerDrag(point); }
  void OnPointerDrag(Vec3 point) override;
  void OnFieldsChanged() override { ShowValue(); }

 protected:
  int Axis() const { return direction == UIFill::Up || direction == UIFill::Down; }
  /// The stretch that the middle of the thumb travels, in its own space.
  virtual UIBox Track() const;

 private:
  bool IsReversed() const { return direction == UIFill::Left || direction == UIFill::Down; }
  float StepLength() const { return steps > 1 ? 1.f / (steps - 1) : 0.1f; }

  float m_value = 0;
};

/// The slider of a scroll view: its thumb is as long as the share of the content that shows. 0 is the top or left.
class UIScrollBar : public UISlider {
 public:
  static void Describe(Type<UIScrollBar>& type);
  UIScrollBar() { direction = UIFill::Down; }

  /// It is invisible while everything shows.
  void SetShare(float share);
  void ShowValue() override;

 protected:
  UIBox Track() const override;

 private:
  float ThumbLength() const;

  float m_share = 1;
};

}  // namespace vantora
