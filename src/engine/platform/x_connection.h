#pragma once

#include <functional>
#include <optional>

#include "engine/math/vector.h"

struct SDL_Window;

namespace vantora {

/// Stands between the game and the X library's own answer to a failing display, which is to print the fault and end
/// the process at once, before anything is saved: as when another program destroys the window, or the desktop session
/// ends and takes the display with it.
class XConnection {
 public:
  /// For a window on an X display; nothing otherwise. From now on a request that the display refuses only marks the
  /// connection as failed, for the game to end in its own way. When the connection itself breaks, nothing can be asked
  /// of the display any more and the X library does not let the program go on: `save` runs then, and the program ends
  /// as soon as it returns.
  static void TakeFaults(SDL_Window* window, std::function<void()> save);
  /// Waits until the display has answered every request so far, so that their faults come while they are still taken.
  static void Settle();
  /// Gives the faults back to the X library.
  static void ReleaseFaults();
  /// Whether the display has refused a request since `TakeFaults`.
  static bool Failed();
  /// The size of the inside of a window on an X display as the display has it, in pixels; nothing elsewhere. SDL takes
  /// a window that it asked to fill the screen to have done so, but without a window manager nothing does it.
  static std::optional<glm::ivec2> InsideSize(SDL_Window* window);
};

}  // namespace vantora
