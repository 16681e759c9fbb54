#pragma once

#include <optional>

#include "engine/math/geometry.h"
#include "engine/render/texture.h"

namespace vantora {

/// Where drawing goes at the moment. Private to the engine.
struct Canvas {
  static Canvas& Current();
  /// The texture that stands for the screen, remade when the size changes.
  static RenderTexture& ScreenTexture();
  static int ScreenSamples();

  /// While image effects run: a blit to this target keeps to this area.
  static void SetCameraOutput(const Canvas& canvas);

  /// While on, drawing reaches nothing, as without a context: the cameras of a held scene still cull and make their
  /// callbacks then.
  static void HoldOutput(bool held);

  /// Around the drawing of a frame.
  static void BeginFrame();
  static void EndFrame();

  void Bind() const;

  Ref<RenderTexture> color;     ///< None is the screen.
  Ref<RenderTexture> depth_of;  ///< None uses its own depth buffer.
  std::optional<Rect> area;     ///< In pixels; nothing is all of it.
};

}  // namespace vantora
