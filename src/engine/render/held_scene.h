#pragma once

#include <span>

#include "engine/render/camera.h"

namespace vantora {

/// A world that stands still behind a menu is drawn once. While the game asks for it, frame by frame, the cameras that
/// draw before a given one (the interface's) leave their picture on the screen once, and in the frames after, a copy of
/// that picture takes the place of what they would draw; the given camera and those after it draw every frame over
/// it. The cameras before it still cull and make their callbacks, as they do without a window, so that what depends on
/// being seen goes on as before: the copy replaces only the work of the card.
class HeldScene {
 public:
  /// For this frame alone: nothing in the world has changed since the last frame, nor will until the next call that
  /// is missed. `over` and the cameras after it stay live.
  static void Hold(const Camera& over);
  /// Something that the picture shows changed although nothing moved, such as the objects that the quality switches:
  /// the world is drawn again in the next frame that is held.
  static void Refresh();
  /// Whether the last frame showed the copy rather than drawing the world.
  static bool WasShown();
  /// How many times a held world has been drawn, for tests and the driver.
  static int PicturesTaken();

  // For the engine's drawing of a frame, which holds these in this order.

  /// The camera before which `ReachLiveCameras` is due, or null while nothing is held; `cameras` are this frame's, in
  /// order. The cameras before it reach the card only if there is no copy to show.
  static const Camera* BeginDrawing(std::span<const Ref<Camera>> cameras);
  /// Just before that camera draws: shows the copy, or takes it.
  static void ReachLiveCameras();
  static void EndDrawing();
};

}  // namespace vantora
