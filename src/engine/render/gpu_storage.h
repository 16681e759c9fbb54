#pragma once

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

// What the card holds for textures and meshes. Private to the engine.

namespace vantora {

class GpuTexture : public GpuResource {
 public:
  /// Makes it on first use. That binds it to the current texture unit.
  static GpuTexture& Of(Texture& texture);

  explicit GpuTexture(Texture& texture);
  ~GpuTexture() override;

  /// To the current unit, brought up to date.
  void BindForSampling();
  void BindForDrawing(const GpuTexture* depth_of);
  /// Returns the frame buffer that holds a render texture's finished pixels.
  unsigned Resolve();

 private:
  void MakeTarget(const RenderTexture& target);
  void SendChangedRows();

  Texture& m_texture;
  const CoverageTexture* m_coverage = nullptr;  ///< The same texture, when it is one.
  unsigned m_name = 0;
  unsigned m_framebuffer = 0;
  unsigned m_resolved_framebuffer = 0;  ///< Only with several samples, as `m_color_samples` is.
  unsigned m_color_samples = 0;
  unsigned m_depth = 0;
  bool m_borrows_depth = false;
  bool m_unresolved = false;
  bool m_has_mip_maps = false;
  int m_sampling = -1;  ///< The filter and wrap that the card knows, as one number.
};

class GpuMesh : public GpuResource {
 public:
  /// Brings it up to date and binds its vertex array.
  static void Bind(Mesh& mesh);

  GpuMesh();
  ~GpuMesh() override;

  static constexpr int kFirstInstanceAttribute = 4;

 private:
  unsigned m_array = 0;
  unsigned m_buffers[2] = {};
};

}  // namespace vantora
