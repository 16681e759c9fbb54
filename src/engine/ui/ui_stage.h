#pragma once

#include <optional>

#include "engine/ui/ui_geometry.h"
#include "engine/world/object.h"

namespace vantora {

class Camera;
class UIWidget;

/// A widget as it shows, with all that it inherits.
struct UIPlacement {
  Ref<UIWidget> widget;
  float alpha = 1;
  float shade = 1;
  std::optional<UIBox> clip;  ///< In the world, as are the next two.
  Vec2 softness;
  UIBox box;
  int order = 0;  ///< In the hierarchy.
};

/// Lays out, orders and draws all running widgets. It does nothing in a frame in which none of them changed, and only
/// orders and draws again when what changed cannot move or resize any other widget.
class UIStage {
 public:
  /// The height of the screen in units, where no camera says otherwise.
  static constexpr float kHeight = 1024;

  static void MarkChanged() { s_layout_due = s_placing_due = s_draw_due = true; }
  /// Has every widget filled again, because something that they draw from has changed.
  static void MarkAllChanged();
  /// Counts the layouts that were made, also those that only ordered the widgets again, for those who keep
  /// measurements.
  static unsigned LayoutCount() { return s_layout_count; }
  /// Brings anchors, grids and tables up to date now.
  static void Layout();

  /// The screen is at least as high as it is wide.
  static bool IsPortrait();
  /// What the interface camera of that layer sees, in the world.
  static UIBox ScreenBox(int layer);
  /// The topmost widget that `camera` sees at a point of the screen and that stops the pointer.
  static Ref<UIWidget> TopmostAt(const Camera& camera, Vec2 screen_point);

  /// The draw calls that the interface takes.
  static int BatchCount();
  /// Runs by itself after `OnLateFrame`.
  static void Update();

 private:
  friend class UIWidget;

  static void Add(UIWidget& widget);
  static void Remove(UIWidget& widget);
  /// For what changes only what a widget inherits or where it is drawn among the others: its alpha, shade or depth.
  static void MarkPlacingChanged() { s_placing_due = s_draw_due = true; }
  /// For what changes only how a widget looks, not where it is nor what it passes on.
  static void MarkDrawChanged() { s_draw_due = true; }
  /// Whether anchoring would place everything as it is, after this widget moved.
  static bool MovesAlone(const UIWidget& widget);
  static void NoticeScreenChange();
  static void Arrange(Object& object);
  static void Gather(const Object& object, UIPlacement inherited);
  static void PlaceGathered(std::size_t first);

  static inline bool s_layout_due = false;   ///< Anchors, tables and sliders must place their widgets again.
  static inline bool s_placing_due = false;  ///< What shows must be gathered and ordered again.
  static inline bool s_draw_due = false;
  static inline unsigned s_layout_count = 0;
  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.
};

}  // namespace vantora
