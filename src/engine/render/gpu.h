#pragma once

#include <optional>
#include <span>

#include "engine/render/graphics.h"
#include "engine/render/mesh.h"

// Private to the engine.

namespace vantora {

/// A draw's values, strongest first. Null entries are skipped.
using ValueLayers = std::array<const ShaderValues*, 5>;

/// An object's matrix as the vertex shader gets it: the top three rows.
struct Instance {
  Instance() : Instance(Mat4()) {}
  explicit Instance(const Mat4& m) {
    for (int row = 0; row < 3; ++row) rows[row] = {m[0][row], m[1][row], m[2][row], m[3][row]};
  }

  Vec4 rows[3];
};

struct DrawCall {
  Shader* shader = nullptr;
  int pass = 0;
  Keywords::Set keywords = 0;
  ValueLayers values{};
  Mesh* mesh = nullptr;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
  int first_instance = 0;  ///< Among those last given to `Gpu::SetInstances`.
  int instance_count = 1;
  bool mirrored = false;
  std::optional<Rect> scissor;
};

/// The thin layer over OpenGL ES. All but `Exists` need a context.
class Gpu {
 public:
  /// With a context just made current, and just before it goes.
  static void Start();
  static void Stop();
  static bool Exists();
  static bool IsSoftware();
  static std::string Version();

  /// The viewport becomes all of it.
  static void SetTarget(RenderTexture& color, RenderTexture* depth_of = nullptr);
  static void SetViewport(Rect pixels);
  /// Within the viewport.
  static void Clear(std::optional<Color> color, bool depth);
  static void SetInstances(std::span<const Instance> instances);
  static void Draw(const DrawCall& call);

  static Image Read(RenderTexture& texture);
  /// Its colours into `to`, of the same size and one sample a pixel, which becomes the target.
  static void Copy(RenderTexture& from, RenderTexture& to);
  /// Stretches it over the window's back buffer.
  static void Present(RenderTexture& texture, int width, int height);
  static void Finish();
  /// Since the last call.
  static Graphics::Counts TakeCounts();

  /// For a program that is being fed. The current target cannot be read, and counts as no texture.
  static bool CanSample(const Texture* texture);
  /// Null binds plain white.
  static void BindTexture(int unit, Texture* texture);
};

}  // namespace vantora
