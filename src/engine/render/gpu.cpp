/*
 * Turns draw calls into GL state and instanced draws, and moves pixels between render targets,
 * images and the window. One `Context`, made by `Start` and dropped by `Stop`, holds the instance
 * buffer, the current target, the viewport and the counts. A frame calls `SetTarget`, which also
 * resets the viewport, then `SetInstances`, then `Draw` for calls that index into those instances.
 * `Draw` sets blending, culling, depth and scissor anew, so it relies on no state left by the call
 * before.
 */
#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include "engine/base/text.h"
#include "engine/render/gpu_program.h"
#include "engine/render/gpu_storage.h"

namespace vantora {
namespace {

struct Context {
  GLuint instance_buffer = 0;
  Texture white{Image(1, 1)};
  Ref<RenderTexture> target;
  Rect viewport;
  Graphics::Counts counts;
};

Context* s_context = nullptr;

void Switch(GLenum feature, bool on) {
  if (on) {
    glEnable(feature);
  } else {
    glDisable(feature);
  }
}

void SetScissor(Rect area) {
  const RenderTexture* target = s_context->target;
  // The test is switched off just for an area that covers the whole target; a smaller viewport
  // keeps it on.
  const bool is_all =
      target && area == Rect{0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())};
  Switch(GL_SCISSOR_TEST, !is_all);
  glScissor(ToInt(area.x), ToInt(area.y), ToInt(area.width), ToInt(area.height));
}

void SetBlend(BlendMode mode) {
  Switch(GL_BLEND, mode != BlendMode::Off);
  // GL_MIN ignores the blend factors, so that mode sets none below.
  glBlendEquation(mode == BlendMode::Min ? GL_MIN : GL_FUNC_ADD);
  switch (mode) {
    case BlendMode::Alpha:
      // The target's alpha gathers coverage with a factor of one: 0.5 drawn over 0.5 gives 0.5 +
      // 0.5 * 0.5 = 0.75, where the source's alpha as factor would give 0.5.
      return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Add: return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case BlendMode::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    case BlendMode::Keep: return glBlendFunc(GL_ZERO, GL_ONE);
    default: return;
  }
}

void SetState(const Shader& shader, bool mirrored) {
  SetBlend(shader.blend);
  Switch(GL_CULL_FACE, shader.cull != CullMode::Off);
  glCullFace(shader.cull == CullMode::Front ? GL_FRONT : GL_BACK);
  // A mirroring matrix turns the winding of its triangles round, so the front side must change
  // with it or the wrong faces are culled.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  Switch(GL_DEPTH_TEST, shader.depth != DepthMode::Off);
  glDepthMask(shader.depth == DepthMode::On);
  Switch(GL_POLYGON_OFFSET_FILL, shader.depth_bias);
}

// OpenGL ES 3.0 cannot start a draw at a later instance, so the attributes are moved there
// instead. An instance is 48 bytes: with `first` at 10 the rows start at 480, 496 and 512. The
// pointers go into the bound vertex array, so the mesh must be bound before.
void PointAtInstances(int first) {
  glBindBuffer(GL_ARRAY_BUFFER, s_context->instance_buffer);
  for (int row = 0; row < 3; ++row) {
    const std::size_t offset = first * sizeof(Instance) + row * sizeof(Vec4);
    glVertexAttribPointer(GpuMesh::kFirstInstanceAttribute + row, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offset));
  }
}

}  // namespace

void Gpu::Start() {
  s_context = new Context;
  glGenBuffers(1, &s_context->instance_buffer);
  glDepthFunc(GL_LEQUAL);
  // Negative values pull the faces of shaders with `depth_bias` nearer, so they win over a surface
  // in the same plane.
  glPolygonOffset(-1, -2);
  glDisable(GL_DITHER);
  Graphics::SetScreenSamples(IsSoftware() ? 1 : 4);
}

// The pointer is null before the destructor runs, so `Exists` is already false and the white
// texture's storage makes no GL calls. Its GL names go with the context.
void Gpu::Stop() { delete std::exchange(s_context, nullptr); }

bool Gpu::Exists() { return s_context != nullptr; }

std::string Gpu::Version() { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

bool Gpu::IsSoftware() {
  const std::string name = ToLower(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return Contains(name, "llvmpipe") || Contains(name, "soft") || Contains(name, "swiftshader");
}

void Gpu::SetTarget(RenderTexture& color, RenderTexture* depth_of) {
  s_context->target = color;
  GpuTexture::Of(color).BindForDrawing(depth_of ? &GpuTexture::Of(*depth_of) : nullptr);
  SetViewport({0, 0, static_cast<float>(color.Width()), static_cast<float>(color.Height())});
}

void Gpu::SetViewport(Rect pixels) {
  s_context->viewport = pixels;
  glViewport(ToInt(pixels.x), ToInt(pixels.y), ToInt(pixels.width), ToInt(pixels.height));
}

void Gpu::Clear(std::optional<Color> color, bool depth) {
  // glClear heeds the scissor and the depth mask but not the viewport, so the viewport is set as
  // scissor, and depth writes are turned on in case the last shader had them off.
  SetScissor(s_context->viewport);
  glDepthMask(GL_TRUE);
  if (color) glClearColor(color->r, color->g, color->b, color->a);
  glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Gpu::SetInstances(std::span<const Instance> instances) {
  glBindBuffer(GL_ARRAY_BUFFER, s_context->instance_buffer);
  glBufferData(GL_ARRAY_BUFFER, instances.size_bytes(), instances.data(), GL_STREAM_DRAW);
}

void Gpu::Draw(const DrawCall& call) {
  GpuProgram* program = call.index_count ? GpuProgram::Of(*call.shader, call.pass, call.keywords) : nullptr;
  if (!program) return;
  // Feeding the program can resolve a multisampled texture, which turns the scissor test off, so
  // the scissor is set after it.
  program->Use(call.values);
  SetState(*call.shader, call.mirrored);
  SetScissor(call.scissor.value_or(s_context->viewport));
  GpuMesh::Bind(*call.mesh);
  PointAtInstances(call.first_instance);
  glDrawElementsInstanced(GL_TRIANGLES, call.index_count, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(call.first_index * sizeof(std::uint32_t)), call.instance_count);
  ++s_context->counts.draw_calls;
  // 36 indices drawn 10 times add 12 * 10 = 120 triangles.
  s_context->counts.triangles += static_cast<int>(call.index_count / 3) * call.instance_count;
}

Image Gpu::Read(RenderTexture& texture) {
  Image image(texture.Width(), texture.Height());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GpuTexture::Of(texture).Resolve());
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  return image;
}

void Gpu::Copy(RenderTexture& from, RenderTexture& to) {
  const GLuint source = GpuTexture::Of(from).Resolve();
  SetTarget(to);
  // `SetTarget` binds for reading as well as drawing, so the source has to be bound after it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, from.Width(), from.Height(), 0, 0, to.Width(), to.Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  SetTarget(to);
}

// Leaves the window's buffer bound while `target` keeps its old value, so `SetTarget` must come
// before the next `Draw`.
void Gpu::Present(RenderTexture& texture, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GpuTexture::Of(texture).Resolve());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  const GLenum filter = width == texture.Width() && height == texture.Height() ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, texture.Width(), texture.Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
}

void Gpu::Finish() { glFinish(); }

Graphics::Counts Gpu::TakeCounts() { return std::exchange(s_context->counts, {}); }

// Sampling from the texture being drawn to is undefined in GL.
bool Gpu::CanSample(const Texture* texture) { return texture != s_context->target.Get(); }

void Gpu::BindTexture(int unit, Texture* texture) {
  // The unit comes first because `GpuTexture::Of` may create the texture, which binds it to the
  // active unit.
  glActiveTexture(GL_TEXTURE0 + unit);
  GpuTexture::Of(texture ? *texture : s_context->white).BindForSampling();
}

}  // namespace vantora
