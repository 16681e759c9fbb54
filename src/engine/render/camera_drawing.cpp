/*
 * Draws the running cameras in the draw phase of each frame, lowest depth first. Each drawing is a
 * CameraPass, which makes its camera and canvas the current ones, culls, draws, runs the image
 * effects and then puts back what it found. Callbacks on the way may draw further cameras, so
 * passes nest like a stack over the shared list of visible renderers, and an inner pass has to end
 * before the outer one goes on.
 */
#include <algorithm>

#include "engine/base/class_state.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/held_scene.h"
#include "engine/render/projector.h"
#include "engine/world/frame.h"
#include "engine/world/lifecycle.h"

namespace vantora {
namespace {

Ref<Camera> s_current;
/// Cameras draw inside each other's callbacks, so each has a stretch at the end of this.
std::vector<VisibleRenderer> s_visible;
/// Made when first drawn with, and never freed at exit, when the drawing context is gone. The tests let it go with each
/// case, while no context is current: the parts on the card of its shapes are of that case's context.
DrawList* s_draw_list = nullptr;

}  // namespace

// The pointer is nulled as the list is freed, so that the next DrawVisible makes a new one.
VANTORA_CLASS_STATE(DrawList, ClassState::Reset(Lasting::kProcess, [] { delete std::exchange(s_draw_list, nullptr); }));

namespace {

// Whether an effect runs is asked when its turn comes, so one that an earlier callback switched
// off is skipped. An ImageEffect is a CameraEffect too and gets those callbacks as well.
template <class Effect, class Action>
void ForEachEffect(const Camera& camera, Action action) {
  const Snapshot components;
  Snapshot::Add(camera.GetObject());
  components.ForEach([&](Component& component) {
    auto* effect = dynamic_cast<Effect*>(&component);
    if (effect && effect->IsRunning()) Guard(effect, [&] { action(*effect); });
  });
}

// One fitting material is enough to keep the renderer; DrawList tests each material again and
// leaves out the others.
bool IsReplaced(const Renderer& renderer, const View& view) {
  for (int i = 0; i < renderer.MaterialCount(); ++i) {
    const Material* material = renderer.SharedMaterial(i);
    const Shader* shader = material ? material->GetShader().Get() : nullptr;
    if (shader && view.replacement->Replaces(*shader, view.replacement_tag)) return true;
  }
  return false;
}

/// One drawing of one camera. It leaves the state of drawing as it found it.
class CameraPass {
 public:
  CameraPass(Camera& camera, Shader* replacement, std::string_view tag)
      : m_camera(camera),
        m_view{.replacement = replacement, .replacement_tag = tag},
        m_outer_camera(std::exchange(s_current, camera)),
        m_outer_canvas(std::exchange(Canvas::Current(), {camera.target})),
        m_first_visible(s_visible.size()) {}

  // Cuts off this pass's stretch. If the outer pass holds 40 entries, this one starts at 40, and
  // the list shrinks to 40 again whatever was added.
  ~CameraPass() {
    s_visible.resize(m_first_visible);
    Canvas::Current() = m_outer_canvas;
    s_current = m_outer_camera;
  }

  void Run() {
    ForEachEffect<CameraEffect>(m_camera, [&](CameraEffect& effect) { effect.OnBeforeCull(m_camera); });
    Cull();
    // Taken only after the culling callbacks, which may still change the target or the viewport.
    const Canvas finished{m_camera.target, nullptr, m_camera.PixelRect()};
    // Counted beforehand, because the count decides whether a raw image is needed at all and which
    // effect is the last, the one that writes to the real target.
    int effect_count = 0;
    ForEachEffect<ImageEffect>(m_camera, [&](ImageEffect&) { ++effect_count; });
    const Ref<RenderTexture> raw = effect_count > 0 ? BorrowRawImage() : nullptr;

    Canvas::Current() = raw ? Canvas{raw} : finished;
    ForEachEffect<CameraEffect>(m_camera, [&](CameraEffect& effect) { effect.OnBeforeDraw(m_camera); });
    // Without output only the drawing is left out; culling and callbacks still take place.
    if (Graphics::HasOutput()) DrawVisible();
    ForEachEffect<CameraEffect>(m_camera, [&](CameraEffect& effect) { effect.OnAfterDraw(m_camera); });
    if (raw) RunImageEffects(raw, effect_count, finished);
  }

 private:
  // The matrices are fixed here for the whole pass: moving the camera in OnBeforeDraw no longer
  // changes this picture.
  void Cull() {
    m_view.world_to_camera = m_camera.WorldToCamera();
    m_view.projection = m_camera.Projection();
    m_view.layers = m_camera.culling_mask;
    RendererSet::Cull(Frustum(m_view.projection * m_view.world_to_camera), m_view.layers, s_visible);
    // Goes by index and reads the size anew, since a callback may draw another camera, whose
    // entries can make the vector reallocate.
    for (std::size_t i = m_first_visible; i < s_visible.size(); ++i) {
      Renderer* renderer = s_visible[i].renderer;
      if (!renderer || !renderer->IsRunning() || (m_view.replacement && !IsReplaced(*renderer, m_view))) continue;
      RendererSet::Announce(*renderer, m_camera);
    }
  }

  Ref<RenderTexture> BorrowRawImage() const {
    const Rect pixels = m_camera.PixelRect();
    const int samples = m_camera.target ? m_camera.target->Samples() : Canvas::ScreenSamples();
    const Ref<RenderTexture> raw =
        RenderTexture::Borrow(ToInt(pixels.width), ToInt(pixels.height), 24, PixelFormat::Rgba8, samples);
    // When colour is not wiped, the picture already in the target has to stay visible under the
    // new one, so it is copied in first. Its depth is not, so the raw image starts with cleared
    // depth even for ClearMode::Nothing.
    if (m_camera.clear != ClearMode::Color && Graphics::HasOutput()) {
      Graphics::Blit(m_camera.target ? *m_camera.target : Canvas::ScreenTexture(), raw);
      Graphics::ClearDepth();
    }
    return raw;
  }

  void DrawVisible() {
    const Canvas& canvas = Canvas::Current();
    const RenderTexture& surface = canvas.color ? *canvas.color : Canvas::ScreenTexture();
    m_view.pixels =
        canvas.area.value_or(Rect{0, 0, static_cast<float>(surface.Width()), static_cast<float>(surface.Height())});
    canvas.Bind();
    if (m_camera.clear == ClearMode::Color) Gpu::Clear(m_camera.background, true);
    if (m_camera.clear == ClearMode::Depth) Gpu::Clear(std::nullopt, true);
    if (!s_draw_list) s_draw_list = new DrawList;
    // The span points into s_visible, and the draw list is shared by all cameras, so nothing
    // called from here may start another camera's drawing.
    s_draw_list->Draw(m_view, std::span(s_visible).subspan(m_first_visible));
  }

  void RunImageEffects(Ref<RenderTexture> image, int effects_left, const Canvas& finished) const {
    Canvas::SetCameraOutput(finished);
    // Each effect reads the image of the one before. With three counted, the first two write to
    // borrowed textures and the third to the finished target, after which the image is null. An
    // effect switched on since the counting then finds no image and is passed over.
    ForEachEffect<ImageEffect>(m_camera, [&](ImageEffect& effect) {
      if (!image) return;
      const bool is_last = --effects_left <= 0;
      const Ref<RenderTexture> next = is_last ? nullptr : RenderTexture::Borrow(image->Width(), image->Height());
      effect.OnImage(*image, is_last ? finished.color : next);
      RenderTexture::Return(std::exchange(image, next));
    });
    // An effect that was counted has been switched off since, or has failed.
    if (image) Graphics::Blit(*image, finished.color);
    RenderTexture::Return(image);
    // Comes after the blit above, which still needs this area to keep to the viewport.
    Canvas::SetCameraOutput({});
  }

  Camera& m_camera;
  View m_view;
  Ref<Camera> m_outer_camera;
  Canvas m_outer_canvas;
  std::size_t m_first_visible;
};

void DrawFrame() {
  Canvas::BeginFrame();
  for (const Projector* projector : Projector::All()) {
    if (projector->material) projector->material->SetMatrix("_Projector", projector->WorldToTexture());
  }
  // A copy, since callbacks may enable, disable or destroy cameras during the loop. The references
  // show which are gone, and a camera enabled meanwhile waits for the next frame.
  static std::vector<Ref<Camera>> in_order;
  in_order.clear();
  for (Camera* camera : Camera::All()) {
    // Inserting behind equal depths keeps the order of enabling: A at 0, B at -1 and C at 0 draw
    // as B, A, C.
    const auto place =
        std::ranges::upper_bound(in_order, camera->depth, {}, [](const Ref<Camera>& other) { return other->depth; });
    in_order.insert(place, camera);
  }
  const Camera* first_live = HeldScene::BeginDrawing(in_order);
  for (const Ref<Camera>& camera : in_order) {
    if (first_live && camera.Get() == first_live) HeldScene::ReachLiveCameras();
    if (camera && camera->IsRunning()) camera->Draw();
  }
  HeldScene::EndDrawing();
  RendererSet::EndFrame();
  Canvas::EndFrame();
}

// Its initialiser is what hooks the drawing into the frame; the value itself is not read.
const bool kHooked = Frame::Hook(Phase::kDraw, DrawFrame);

}  // namespace

Ref<Camera> Camera::Current() { return s_current; }

void Camera::Draw() { DrawWithShader(m_replacement, m_replacement_tag); }

// A camera that is already drawing returns at once, which stops endless recursion from its own
// callbacks. The pass is a temporary inside the guarded call, so the outer state is back before
// m_drawing is cleared.
void Camera::DrawWithShader(Ref<Shader> shader, std::string_view tag) {
  if (std::exchange(m_drawing, true)) return;
  Guard(this, [&] { CameraPass(*this, shader, tag).Run(); });
  m_drawing = false;
}

}  // namespace vantora
