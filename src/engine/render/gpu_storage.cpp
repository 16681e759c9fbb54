/*
 * Keeps the GL objects behind textures, render targets and meshes, makes them on first use, and
 * sends them again what has changed. `GpuTexture::Of` and `GpuMesh::Bind` create the storage and
 * hang it on the asset, whose change marks say what to upload. A render target is drawn to through
 * `BindForDrawing` and, if multisampled, resolved into its texture when it is next read.
 * `BindForSampling` brings a texture up to date in a fixed order: samples, changed rows, mip maps,
 * then filter and wrap.
 */
#include "engine/render/gpu_storage.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/render/gpu.h"
#include "engine/world/clock.h"

namespace vantora {
namespace {

/// Puts back the frame buffer that was bound: textures are made and resolved in the middle of drawing.
class KeepFramebuffer {
 public:
  KeepFramebuffer() { glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_bound); }
  // Binds for reading too, though just the drawing buffer was remembered, so a caller that reads
  // must bind its source after this has run.
  ~KeepFramebuffer() { glBindFramebuffer(GL_FRAMEBUFFER, m_bound); }

 private:
  GLint m_bound = 0;
};

// Leaves the new frame buffer bound, and the attachments that follow go to it.
GLuint NewFramebuffer() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  glBindFramebuffer(GL_FRAMEBUFFER, name);
  return name;
}

GLuint AttachBuffer(GLenum attachment, GLenum format, const RenderTexture& target) {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  // Zero samples make a plain buffer. Colour and depth both come through here, so their sample
  // counts agree, as a complete frame buffer needs.
  const int samples = target.Samples() > 1 ? target.Samples() : 0;
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, target.Width(), target.Height());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
  return name;
}

GLenum MinifyingFilter(const Texture& texture, bool mip_maps) {
  switch (texture.filter) {
    // Without mip maps the result is also valid for magnifying, which is how `BindForSampling`
    // uses it.
    case TextureFilter::Point: return mip_maps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    case TextureFilter::Bilinear: return mip_maps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    default: return mip_maps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
  }
}

/// To the bound texture, from the picture of its first level.
void SendMipMaps(const Image& image) {
  Image level = image.NextMipLevel();
  for (int number = 1;; ++number) {
    glTexImage2D(GL_TEXTURE_2D, number, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.pixels.data());
    // The chain has to reach 1 by 1: a texture that lacks levels its filter asks for is incomplete
    // and samples as black.
    if (level.width == 1 && level.height == 1) return;
    level = level.NextMipLevel();
  }
}

/// Rows of one byte a pixel, from `first`, to the bound texture, which then reads as white with that byte for its
/// alpha.
void SendCoverage(const CoverageTexture& texture, int first, int count, bool whole) {
  // Rows of one byte a pixel need not begin on four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::uint8_t* rows = texture.Values().data() + static_cast<std::size_t>(first) * texture.Width();
  if (whole) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED, GL_UNSIGNED_BYTE, rows);
    const GLint white_with_alpha[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    // The swizzle stays with the texture, so sending some rows later need not repeat it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, white_with_alpha[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, white_with_alpha[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, white_with_alpha[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, white_with_alpha[3]);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), count, GL_RED, GL_UNSIGNED_BYTE, rows);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void DescribeAttribute(GLuint index, int size, GLenum type, std::size_t offset) {
  glEnableVertexAttribArray(index);
  // Types other than float are normalised: a colour byte of 51 reads as 0.2. The pointer also
  // records the array buffer bound now, so the vertex buffer must be bound first.
  glVertexAttribPointer(index, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuTexture& GpuTexture::Of(Texture& texture) {
  texture.m_drawn_in_frame = Texture::AgingFrame();
  if (!texture.m_gpu) texture.m_gpu = std::make_unique<GpuTexture>(texture);
  return static_cast<GpuTexture&>(*texture.m_gpu);
}

// Leaves the texture bound to the active unit. Targets get storage without pixels; other textures
// are sent whole.
GpuTexture::GpuTexture(Texture& texture) : m_texture(texture) {
  glGenTextures(1, &m_name);
  glBindTexture(GL_TEXTURE_2D, m_name);
  if (const auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
    MakeTarget(*target);
    return;
  }
  if (const auto* coverage = dynamic_cast<const CoverageTexture*>(&texture)) {
    m_coverage = coverage;
    SendCoverage(*coverage, 0, coverage->Height(), true);
    // An end of 0 means no changed rows; otherwise `SendChangedRows` would send the same rows
    // again on the first bind.
    texture.m_end_changed_row = 0;
    return;
  }
  const Image& image = texture.Pixels();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // Made here while the pixels are at hand: the software rasteriser takes several times as long to make them itself.
  if (texture.mip_maps) SendMipMaps(image);
  m_has_mip_maps = texture.mip_maps;
  texture.m_end_changed_row = 0;
  // Comes last, because the levels above are still made from these pixels.
  texture.ReleasePixels();
}

GpuTexture::~GpuTexture() {
  // Once the context is gone its objects are too. With one, GL ignores names that are 0, so a
  // plain texture needs no case of its own.
  if (!Gpu::Exists()) return;
  glDeleteFramebuffers(1, &m_framebuffer);
  glDeleteFramebuffers(1, &m_resolved_framebuffer);
  glDeleteRenderbuffers(1, &m_color_samples);
  glDeleteRenderbuffers(1, &m_depth);
  glDeleteTextures(1, &m_name);
}

void GpuTexture::MakeTarget(const RenderTexture& target) {
  const KeepFramebuffer keep;
  const GLenum format = target.Format() == PixelFormat::Rgb565 ? GL_RGB565 : GL_RGBA8;
  glTexStorage2D(GL_TEXTURE_2D, 1, format, target.Width(), target.Height());
  m_framebuffer = NewFramebuffer();
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
  if (target.Samples() > 1) {
    // The frame buffer that holds the texture becomes the one to resolve into, and a new one takes
    // its place for drawing. `NewFramebuffer` leaves that new one bound, so the multisampled
    // colour and the depth below are attached to it.
    m_resolved_framebuffer = std::exchange(m_framebuffer, NewFramebuffer());
    m_color_samples = AttachBuffer(GL_COLOR_ATTACHMENT0, format, target);
  }
  // Always 24 bits: 16 cannot tell a road from the ground beneath it, seen from the flight plane.
  if (target.DepthBits() > 0) m_depth = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, target);
}

void GpuTexture::BindForDrawing(const GpuTexture* depth_of) {
  glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
  // The attachment is touched if a depth buffer is borrowed now or was at the last bind. So
  // drawing with A's depth and then without attaches A's buffer first and puts the own one back
  // second; a target that never borrows skips the call.
  if (std::exchange(m_borrows_depth, depth_of != nullptr) || depth_of) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              (depth_of ? depth_of : this)->m_depth);
  }
  // Any bind for drawing counts as a change to the samples, whether or not something is drawn.
  m_unresolved = m_resolved_framebuffer != 0;
}

unsigned GpuTexture::Resolve() {
  // Clearing the mark keeps it to one blit however often the texture is read before it is drawn to
  // again.
  if (std::exchange(m_unresolved, false)) {
    const KeepFramebuffer keep;
    const int width = m_texture.Width();
    const int height = m_texture.Height();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved_framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // The buffer with one sample a pixel, which is the drawing buffer itself if the target is not
  // multisampled.
  return m_resolved_framebuffer ? m_resolved_framebuffer : m_framebuffer;
}

void GpuTexture::SendChangedRows() {
  const int first = m_texture.m_first_changed_row;
  // The end is exclusive: first 4 and end 10 send the six rows 4 to 9. Afterwards the end is 0, so
  // the count cannot be positive until new rows are marked.
  const int count = std::exchange(m_texture.m_end_changed_row, 0) - first;
  if (count <= 0) return;
  // The smaller levels still show the old rows; `BindForSampling` makes them again.
  m_has_mip_maps = false;
  if (m_coverage) return SendCoverage(*m_coverage, first, count, false);
  const Image& image = m_texture.Pixels();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, image.width, count, GL_RGBA, GL_UNSIGNED_BYTE,
                  image.pixels.data() + static_cast<std::size_t>(first) * image.width);
}

void GpuTexture::BindForSampling() {
  Resolve();
  glBindTexture(GL_TEXTURE_2D, m_name);
  SendChangedRows();
  // A frame buffer marks a render target, whose storage has a single level.
  const bool mip_maps = m_texture.mip_maps && !m_framebuffer;
  if (mip_maps && !std::exchange(m_has_mip_maps, true)) {
    if (m_texture.HoldsPixels()) {
      SendMipMaps(m_texture.Pixels());
    } else {
      // The pixels are no longer in memory, so GL makes the levels from the card's own copy.
      glGenerateMipmap(GL_TEXTURE_2D);
    }
  }

  // Packs the settings into one number to compare: filter 2, wrap 1 and mip maps on give 8 + 2 + 1
  // = 11. Wrap has one bit, so a third wrap mode would run into the filter's.
  const int sampling = Ordinal(m_texture.filter) << 2 | Ordinal(m_texture.wrap) << 1 | mip_maps;
  // The parameters stay with the texture object, so they are set again only after a change.
  if (std::exchange(m_sampling, sampling) == sampling) return;
  const GLint wrap = m_texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinifyingFilter(m_texture, mip_maps));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, MinifyingFilter(m_texture, false));
}

// The vertex array remembers the index buffer and the buffer behind each attribute, so binding it
// later is enough to draw.
GpuMesh::GpuMesh() {
  glGenVertexArrays(1, &m_array);
  glGenBuffers(2, m_buffers);
  glBindVertexArray(m_array);
  glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
  DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
  DescribeAttribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
  DescribeAttribute(2, 2, GL_FLOAT, offsetof(Vertex, uv));
  DescribeAttribute(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
  for (int row = 0; row < 3; ++row) {
    glEnableVertexAttribArray(kFirstInstanceAttribute + row);
    // Moves on once an instance instead of once a vertex. The pointers for these rows are set at
    // each draw, since the instance buffer is shared by all meshes.
    glVertexAttribDivisor(kFirstInstanceAttribute + row, 1);
  }
}

GpuMesh::~GpuMesh() {
  if (!Gpu::Exists()) return;
  glDeleteVertexArrays(1, &m_array);
  glDeleteBuffers(2, m_buffers);
}

void GpuMesh::Bind(Mesh& mesh) {
  mesh.m_drawn_in_frame = Clock::FrameCount();
  if (!mesh.m_gpu) mesh.m_gpu = std::make_unique<GpuMesh>();
  const auto& stored = static_cast<const GpuMesh&>(*mesh.m_gpu);
  glBindVertexArray(stored.m_array);
  // The vertex array is bound by now even if nothing has changed, as the draw needs it.
  if (!std::exchange(mesh.m_changed, false)) return;
  // The card let its copy go since, and the mesh had left its own to the card.
  if (mesh.m_fixed) mesh.MakeReadable();
  const GLenum usage = mesh.IsFixed() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
  // A vertex array does not bring back the array buffer binding, so it is set here; the index
  // buffer came with the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, stored.m_buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, std::span(mesh.vertices).size_bytes(), mesh.vertices.data(), usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(mesh.indices).size_bytes(), mesh.indices.data(), usage);
  // Comes after both uploads, which read the mesh's own vertices and indices.
  mesh.LeaveToCard();
}

}  // namespace vantora
