#pragma once

#include "engine/ui/ui_control.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world/event.h"

namespace vantora {

class UIClipPanel;
class UIScrollBar;

VANTORA_ENUM(UIMovement, Vertical, Horizontal, Both);

/// Lets the panel of its object be scrolled by dragging anything in it, by the wheel and by scroll bars.
class UIScrollView : public UIControl {
 public:
  static void Describe(Type<UIScrollView>& type);

  UIMovement movement = UIMovement::Vertical;
  Ref<UIScrollBar> vertical_bar;
  Ref<UIScrollBar> horizontal_bar;
  float padding = 0;    ///< Room left around the content at the ends.
  bool elastic = true;  ///< It can be pulled past its ends, and springs back.
  Event on_drag_finished;

  bool CanMoveHorizontally() const { return movement != UIMovement::Vertical; }
  bool CanMoveVertically() const { return movement != UIMovement::Horizontal; }
  Ref<UIClipPanel> Panel() const;
  /// Of the panel, in units a second.
  Vec2 Velocity() const { return m_velocity; }
  void StopMoving() { m_velocity = {0, 0}; }

  /// Scrolls to the top and to the left.
  void ResetPosition() { SetScrolled({0, 0}); }
  /// Fractions of the way from the left and from the top.
  void SetScrolled(Vec2 fraction);
  /// Scrolls just far enough for the object to show.
  void Reveal(const Object& object);
  /// The nearest local position of the panel at which nothing beyond the content shows.
  Vec3 Constrained(Vec3 position) const;
  void UpdateScrollBars(bool measure_content);
  /// In notches of the wheel; positive is towards the start.
  void OnWheel(float notches);

  bool TakesDrags() const override { return true; }
  void OnPointerDown(Vec3 point) override;
  void OnPointerDrag(Vec3 point) override;
  void OnPointerUp() override;
  void OnStart() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  Vec2 Axes() const { return {CanMoveHorizontally(), CanMoveVertically()}; }
  void MeasureContent();
  /// The local positions of the panel between which it may rest.
  UIBox Range() const;
  bool IsSpringing() const;
  void StopSpring();
  void MoveTo(Vec3 position);
  void Coast();
  void FollowBar(int axis, const UIScrollBar& bar);

  UIBox m_content;
  unsigned m_measured_layout = 0;
  Vec2 m_velocity;
  Vec2 m_grip;  ///< The pointer at the last drag, in the space of the panel's parent.
  Vec2 m_dragged_this_frame;
  bool m_dragging = false;
  bool m_coasting = false;
  bool m_writing_bars = false;
};

}  // namespace vantora
