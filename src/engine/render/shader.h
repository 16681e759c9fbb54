#pragma once

#include "engine/base/enum.h"
#include "engine/render/gpu_handle.h"
#include "engine/render/shader_values.h"
#include "engine/world/asset.h"

namespace vantora {

/// When a material is drawn. Up to `Cutout` draws are grouped by material; later ones go from far to near.
VANTORA_ENUM(DrawQueue, Background, Opaque, Ground, Cutout, Decal, Transparent, Overlay);
VANTORA_ENUM(BlendMode, Off, Alpha, Premultiplied, Add, Multiply, Min, Keep);
VANTORA_ENUM(CullMode, Back, Front, Off);
/// `On` tests and writes depth, `Test` only tests it.
VANTORA_ENUM(DepthMode, On, Test, Off);

/// A GLSL ES 3.00 program with its drawing state and default values, from content/shaders/PATH.shader.
/// docs/rendering.md describes the format.
class Shader : public Asset {
 public:
  static constexpr std::string_view kFolder = "shaders";
  static std::unique_ptr<Shader> Load(const std::string& path);

  /// From the text of a shader file. Throws `ContentError`, naming `file`.
  static std::unique_ptr<Shader> Parse(std::string_view text, const std::string& file);

  struct Keyword {
    std::string name;
    Keywords::Set bit;
  };

  /// Its value for a tag, or empty.
  std::string_view Tag(std::string_view name) const;
  /// As a replacement under `tag`, whether it stands in for `other`: they share a value of that tag. An empty tag
  /// replaces everything.
  bool Replaces(const Shader& other, std::string_view tag) const;
  /// Compiles every pass with no keyword and with all of them; the compiler's complaint, or empty. Needs a context.
  std::string Verify();

  DrawQueue queue = DrawQueue::Opaque;
  BlendMode blend = BlendMode::Off;
  CullMode cull = CullMode::Back;
  DepthMode depth = DepthMode::On;
  bool depth_bias = false;  ///< Pulls it towards the camera, for what lies on another surface.
  int pass_count = 1;
  ShaderValues defaults;
  std::vector<std::pair<std::string, std::string>> tags;
  std::vector<Keyword> keywords;
  Keywords::Set keyword_mask = 0;
  std::string source;  ///< With its includes filled in.

 private:
  friend class GpuProgram;

  GpuHandle m_gpu;
};

}  // namespace vantora
