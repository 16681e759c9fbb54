/*
 * Polls the device's tilt from a routine and turns the screen over once the device has been held
 * the other way up for two checks in a row. OnStart starts that routine, which waits 5 frames at
 * first and 15 between later checks, and Check shifts the two remembered readings along.
 */
#include "game/core/screen_orientation_handler.h"

#include "engine/input/input.h"
#include "engine/world/type.h"
#include "game/menus/gui_settings.h"

namespace vantora {

VANTORA_COMPONENT(ScreenOrientationHandler);

namespace {

using enum ScreenOrientation;

/// By the edge that gravity points to; unknown while the device lies flat or on a corner.
ScreenOrientation DeviceOrientation() {
  constexpr float kUpright = 0.8f;
  const Vec3 gravity = Input::Acceleration();
  if (std::abs(gravity.y) > kUpright) return gravity.y < 0 ? Portrait : PortraitUpsideDown;
  if (std::abs(gravity.x) > kUpright) return gravity.x < 0 ? LandscapeLeft : LandscapeRight;
  return Unknown;
}

bool AreOpposite(ScreenOrientation a, ScreenOrientation b) {
  // Sorting the two lets one comparison cover both orders, which relies on the enum declaring the
  // left name of the pairs below first.
  const std::pair<ScreenOrientation, ScreenOrientation> sides = std::minmax(a, b);
  return sides == std::pair(Portrait, PortraitUpsideDown) || sides == std::pair(LandscapeLeft, LandscapeRight);
}

}  // namespace

void ScreenOrientationHandler::OnCreate() { GetObject().KeepAcrossScenes(); }

void ScreenOrientationHandler::OnStart() { StartRoutine(WatchCR()); }

Routine ScreenOrientationHandler::WatchCR() {
  for (int wait = 5;; wait = 15) {
    for (int frame = 0; frame < wait; ++frame) co_await NextFrame();
    if (!GuiSettings::s_wait_for_orientation_change) Check();
  }
}

void ScreenOrientationHandler::Check() {
  const ScreenOrientation held = DeviceOrientation();
  // Portrait, PortraitUpsideDown, PortraitUpsideDown settles at the third check; a fourth equal
  // reading does not count again.
  const bool has_settled = held == prev_orientation && held != prev2_orientation;
  if (has_settled && AreOpposite(held, Screen::Orientation())) Screen::SetOrientation(held);
  prev2_orientation = std::exchange(prev_orientation, held);
}

}  // namespace vantora
