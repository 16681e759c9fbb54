#pragma once

#include "engine/base/enum.h"
#include "engine/math/geometry.h"
#include "engine/world/event.h"

namespace vantora {

VANTORA_ENUM(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight);

/// The picture that the cameras draw, which the window shows stretched over all of itself. It needs no window.
class Screen {
 public:
  /// In drawn pixels: the window's, times the render scale, truncated.
  static int Width();
  static int Height();
  static Vec2 Size() { return Vec2(Width(), Height()); }
  /// The part that no notch or rounded corner hides, in drawn pixels from the bottom left.
  static Rect SafeArea();
  /// Raised at the start of the first frame in which the size is different.
  static Signal<>& Resized();

  /// The window's own pixels.
  static int NativeWidth();
  static int NativeHeight();
  static void SetRenderScale(float scale);
  static float RenderScale();

  static ScreenOrientation Orientation();
  /// A change between portrait and landscape swaps the window's sides.
  static void SetOrientation(ScreenOrientation orientation);

  static void SetFullScreen(bool full);
  static bool IsFullScreen();

  /// Frames a second.
  static void SetFrameCap(int rate);
  static int FrameCap();

  /// For the window, the driver and tests. It is 1280 by 720 until it is set. The orientation follows the shape.
  static void SetNativeSize(int width, int height);
};

}  // namespace vantora
