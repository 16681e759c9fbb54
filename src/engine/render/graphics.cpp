/*
 * Keeps a record of where drawing goes, and turns copies and clears of a whole target into calls
 * on `Gpu`. The target is one shared `Canvas`, in which a null colour means the screen texture,
 * made when first needed. Setting a target changes only that record; the card hears of it when a
 * draw or clear binds the canvas. Without output the record still moves, but nothing is drawn or
 * cleared.
 */
#include "engine/render/graphics.h"

#include <fstream>

#include "engine/base/class_state.h"
#include "engine/render/canvas.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/world/object.h"

namespace vantora {
namespace {

/// The content's shader that `Blit` copies with when it is given no material.
constexpr std::string_view kCopyShader = "Hidden/Copy";

bool s_output_wanted = true;
// Kept apart from `s_output_wanted`, so that lifting a hold cannot switch on output that
// `SetOutput` turned off.
bool s_output_held = false;
bool s_inverted_culling = false;
int s_screen_samples = 1;
Ref<RenderTexture> s_screen;
Canvas s_camera_output;
Graphics::Counts s_last_frame;

/// Covers clip space. Made again after the assets have gone (`ClassState`).
Mesh& WholeQuad() {
  static Ref<Mesh> quad;
  if (!quad) {
    quad = Resources::Make<Mesh>("Whole quad");
    for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
      // Maps uv 0 to 1 onto clip space -1 to 1: the corner (0, 1) lands at (-1, 1).
      quad->vertices.push_back({.position = Vec3(uv * 2.f - 1.f, 0), .uv = uv});
    }
    quad->CloseQuad();
    quad->Commit();
  }
  return *quad;
}

void DrawQuad(Texture& source, RenderTexture* destination, Shader* shader, const Material* material, int pass) {
  Canvas& canvas = Canvas::Current();
  // A destination that is already current keeps its canvas, area included. Going back to the
  // camera's own target restores its depth and area; any other gets a plain canvas. This precedes
  // the output check, so the target ends up the same when nothing is drawn.
  if (canvas.color != destination)
    canvas = s_camera_output.color == destination ? s_camera_output : Canvas{destination};
  if (!Graphics::HasOutput() || !shader) return;
  static ShaderValues given;
  given.SetTexture("_MainTex", source);
  canvas.Bind();
  const Instance identity;
  Gpu::SetInstances({&identity, 1});
  Gpu::Draw({.shader = shader,
             .pass = pass,
             .keywords = Keywords::Global() | (material ? material->OwnKeywords() : 0),
             .values = {&given, material, &ShaderGlobals(), &shader->defaults},
             .mesh = &WholeQuad(),
             .index_count = 6});
}

void ClearWhole(std::optional<Color> color) {
  if (!Graphics::HasOutput()) return;
  // Built without the current canvas's area, so that `Bind` does not narrow the viewport for the
  // clear.
  Canvas{Canvas::Current().color, Canvas::Current().depth_of}.Bind();
  Gpu::Clear(color, true);
}

}  // namespace

Canvas& Canvas::Current() {
  static Canvas canvas;
  return canvas;
}

VANTORA_CLASS_STATE(Graphics, ClassState::Reset(Lasting::kProcess, [] {
                      s_output_wanted = true;
                      s_inverted_culling = false;
                      s_screen_samples = 1;
                      s_camera_output = Canvas::Current() = {};
                      s_last_frame = {};
                    }));

RenderTexture& Canvas::ScreenTexture() {
  // A change of window size or sample count destroys the old texture and its picture, so don't
  // keep the returned reference across calls.
  if (!s_screen || Vec2(s_screen->Width(), s_screen->Height()) != Screen::Size() ||
      s_screen->Samples() != s_screen_samples) {
    DestroyNow(s_screen);
    s_screen = Resources::Make<RenderTexture>("Screen", Screen::Width(), Screen::Height(), 24, PixelFormat::Rgba8,
                                              s_screen_samples);
  }
  return *s_screen;
}

int Canvas::ScreenSamples() { return s_screen_samples; }

void Canvas::SetCameraOutput(const Canvas& canvas) { s_camera_output = canvas; }

void Canvas::HoldOutput(bool held) { s_output_held = held; }

void Canvas::BeginFrame() {
  // Must precede the clear, which wipes whatever target is current.
  Current() = {};
  s_inverted_culling = false;
  Graphics::Clear(kBlack);
}

void Canvas::EndFrame() {
  if (Graphics::HasOutput()) s_last_frame = Gpu::TakeCounts();
}

void Canvas::Bind() const {
  Gpu::SetTarget(color ? *color : ScreenTexture(), depth_of);
  if (area) Gpu::SetViewport(*area);
}

void Graphics::Blit(Texture& source, RenderTexture* destination) {
  const Ref<Shader> copy = Resources::Load<Shader>(kCopyShader);
  DrawQuad(source, destination, copy.Get(), nullptr, 0);
}

void Graphics::Blit(Texture& source, RenderTexture* destination, const Material& material, int pass) {
  DrawQuad(source, destination, material.GetShader(), &material, pass);
}

void Graphics::SetTarget(RenderTexture* color, RenderTexture* depth_of) { Canvas::Current() = {color, depth_of}; }
void Graphics::Clear(Color color) { ClearWhole(color); }
void Graphics::ClearDepth() { ClearWhole(std::nullopt); }
void Graphics::SetInvertedCulling(bool inverted) { s_inverted_culling = inverted; }
bool Graphics::IsCullingInverted() { return s_inverted_culling; }
void Graphics::SetOutput(bool wanted) { s_output_wanted = wanted; }
bool Graphics::HasOutput() { return s_output_wanted && !s_output_held && Gpu::Exists(); }
// Only noted here: 8 is kept as 4, and the next `ScreenTexture` call makes the texture to match.
void Graphics::SetScreenSamples(int samples) { s_screen_samples = Clamp(samples, 1, 4); }
std::string Graphics::Version() { return Gpu::Exists() ? Gpu::Version() : ""; }
Graphics::Counts Graphics::LastFrame() { return s_last_frame; }

void Graphics::Finish() {
  if (Gpu::Exists()) Gpu::Finish();
}

Image Graphics::Screenshot() {
  // Takes the texture as it stands, since after a resize `ScreenTexture` would replace it and lose
  // the last frame.
  Image image = (s_screen ? *s_screen : Canvas::ScreenTexture()).ReadBack();
  for (Color32& pixel : image.pixels) pixel.a = 255;
  return image;
}

bool Graphics::SaveScreenshot(const std::string& png_file) {
  std::ofstream file(png_file, std::ios::binary);
  // The flush pushes buffered bytes out before the stream is tested, so that a failed write is
  // seen here.
  return static_cast<bool>(file << Screenshot().EncodePng() << std::flush);
}

}  // namespace vantora
