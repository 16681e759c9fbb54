/*
 * Keeps the window's size, the render scale, the orientation and the frame cap as plain state, and
 * works out the drawn size from it at each call. Setters only store values: a hook in the input
 * phase compares the drawn size with the last one it saw and raises the signal. Several changes
 * between two input phases therefore raise it once, and changes that cancel out do not raise it.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/platform/device.h"
#include "engine/world/frame.h"

namespace vantora {
namespace {

int s_native_width = 1280;
int s_native_height = 720;
float s_scale = 1;
ScreenOrientation s_orientation = ScreenOrientation::LandscapeLeft;
bool s_full_screen = false;
int s_frame_cap = 60;
Vec2 s_announced_size;

// Relies on the enumerators' order: both landscape values come last.
bool IsLandscape(ScreenOrientation orientation) { return orientation >= ScreenOrientation::LandscapeLeft; }
int Scaled(int pixels) { return std::max(1, ToInt(static_cast<float>(pixels) * s_scale)); }

const bool kHooked = Frame::Hook(Phase::kInput, [] {
  // The new size is stored before the signal, so a resize by a handler is noticed at the next
  // input phase. The first run finds the zero start value and announces nothing.
  const Vec2 last = std::exchange(s_announced_size, Screen::Size());
  if (last != Vec2() && last != s_announced_size) Screen::Resized().Raise();
});

}  // namespace

VANTORA_CLASS_STATE(Screen, ClassState::StartingValues(s_native_width, s_native_height, s_scale, s_orientation,
                                                       s_full_screen, s_frame_cap, s_announced_size));

int Screen::Width() { return Scaled(s_native_width); }
int Screen::Height() { return Scaled(s_native_height); }
Rect Screen::SafeArea() { return Device::SafeArea(Size()); }

Signal<>& Screen::Resized() {
  static Signal<> resized;
  return resized;
}

int Screen::NativeWidth() { return s_native_width; }
int Screen::NativeHeight() { return s_native_height; }
void Screen::SetRenderScale(float scale) { s_scale = Clamp(scale, 0.1f, 2); }
float Screen::RenderScale() { return s_scale; }
ScreenOrientation Screen::Orientation() { return s_orientation; }

void Screen::SetOrientation(ScreenOrientation orientation) {
  if (orientation == ScreenOrientation::Unknown) return;
  if (IsLandscape(orientation) != IsLandscape(s_orientation)) std::swap(s_native_width, s_native_height);
  s_orientation = orientation;
}

void Screen::SetFullScreen(bool full) { s_full_screen = full; }
bool Screen::IsFullScreen() { return s_full_screen; }
void Screen::SetFrameCap(int rate) { s_frame_cap = std::max(1, rate); }
int Screen::FrameCap() { return s_frame_cap; }

void Screen::SetNativeSize(int width, int height) {
  s_native_width = std::max(1, width);
  s_native_height = std::max(1, height);
  if (const bool wide = width > height; wide != IsLandscape(s_orientation)) {
    // Set directly, since `SetOrientation` would swap the sides just stored. From LandscapeLeft,
    // 720 by 1280 gives Portrait, and so does a square.
    s_orientation = wide ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  }
}

}  // namespace vantora
