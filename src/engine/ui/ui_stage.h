#pragma once

#include "engine/ui/ui_geometry.h"
#include "engine/world/object.h"

namespace vantora {

class Camera;
class UIWidget;

/// Lays out, orders and draws all running widgets. It does nothing in a frame in which none of them changed.
class UIStage {
 public:
  /// The height of the screen in units, where no camera says otherwise.
  static constexpr float kHeight = 1024;

  static void MarkChanged() { s_layout_due = s_draw_due = true; }
  /// Has every widget filled again, because something that they draw from has changed.
  static void MarkAllChanged();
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
  struct State;

  static State& GetState();
  static void Add(UIWidget& widget);
  static void Remove(UIWidget& widget);

  static inline bool s_layout_due = false;
  static inline bool s_draw_due = false;
};

}  // namespace vantora
