#pragma once

#include <string>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace vantora {

/// Drawing by hand, and the state of drawing as a whole. Without a context, or while output is off, everything still
/// runs but nothing reaches the card. A null target is the screen.
class Graphics {
 public:
  struct Counts {
    int draw_calls = 0;
    int triangles = 0;
  };

  /// Fills `destination` with `source`, and leaves it the current target. It copies with the content's shader
  /// "Hidden/Copy", and draws nothing without it.
  static void Blit(Texture& source, RenderTexture* destination);
  /// The same through one pass of a material, which gets `source` as "_MainTex".
  static void Blit(Texture& source, RenderTexture* destination, const Material& material, int pass = 0);
  /// Makes the camera that is drawing go on into `color`; with the depth buffer of `depth_of`, if that is given.
  static void SetTarget(RenderTexture* color, RenderTexture* depth_of = nullptr);
  /// Wipe all of the current target. Before a camera culls, that is the camera's own.
  static void Clear(Color color);
  static void ClearDepth();

  /// Swaps front and back faces, for drawing in a mirror.
  static void SetInvertedCulling(bool inverted);
  static bool IsCullingInverted();

  /// Off skips the card on frames that nobody looks at; culling and callbacks go on.
  static void SetOutput(bool wanted);
  /// There is a context, and output is on.
  static bool HasOutput();
  /// Samples for each pixel of the screen. It starts as 4 on a graphics card and 1 on a software rasteriser.
  static void SetScreenSamples(int samples);
  /// The OpenGL version as the driver words it; empty without a context.
  static std::string Version();
  /// Of the last frame that had output.
  static Counts LastFrame();
  /// Waits until the card has drawn everything, for timing.
  static void Finish();
  /// The screen as the last frame with output left it.
  static Image Screenshot();
  /// False if the file cannot be written.
  static bool SaveScreenshot(const std::string& png_file);
};

/// An OpenGL ES context that needs no display, for the driver, the baker and tests. Keep it for as long as anything
/// is drawn; a process has one context in its life.
class OffscreenContext {
 public:
  /// Throws `std::runtime_error`, with one line for the user, if there is no OpenGL ES 3.0.
  OffscreenContext();
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

 private:
  void* m_display = nullptr;
  void* m_context = nullptr;
};

}  // namespace vantora
