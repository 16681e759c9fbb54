#include "engine/render/held_scene.h"

#include <algorithm>
#include <optional>

#include "engine/base/class_state.h"
#include "engine/render/canvas.h"
#include "engine/render/gpu.h"
#include "engine/render/quality.h"
#include "engine/render/screen.h"
#include "engine/render/shader_values.h"
#include "engine/world/object.h"

namespace vantora {
namespace {

/// What the picture of a world that stands still depends on besides the world: a change of any of these draws it again.
struct Conditions {
  int width = 0;
  int height = 0;
  int samples = 0;
  Keywords::Set keywords = 0;
  int quality_level = 0;
  int point_lights = 0;
  float shadow_distance = 0;
  int shader_detail = 0;
  bool soft_vegetation = false;

  bool operator==(const Conditions&) const = default;
};

Conditions ConditionsNow() {
  return {.width = Screen::Width(),
          .height = Screen::Height(),
          .samples = Canvas::ScreenSamples(),
          .keywords = Keywords::Global(),
          .quality_level = Quality::Level(),
          .point_lights = Quality::s_point_lights,
          .shadow_distance = Quality::s_shadow_distance,
          .shader_detail = Quality::s_shader_detail,
          .soft_vegetation = Quality::s_soft_vegetation};
}

Ref<const Camera> s_over;  ///< Asked for in this frame.
Ref<RenderTexture> s_copy;
std::optional<Conditions> s_copy_conditions;  ///< Those of the copy, while it may be shown.
Conditions s_frame_conditions;  ///< Taken before the world's cameras, which may switch keywords for a while.
bool s_showing = false;
bool s_shown = false;
int s_pictures_taken = 0;

}  // namespace

VANTORA_CLASS_STATE(HeldScene, ClassState::Reset(Lasting::kProcess, [] {
                      s_over = nullptr;
                      DestroyNow(s_copy);
                      s_copy_conditions.reset();
                      s_frame_conditions = {};
                      s_showing = s_shown = false;
                      s_pictures_taken = 0;
                    }));

namespace {

void TakeCopy(RenderTexture& screen) {
  if (!s_copy || s_copy->Width() != screen.Width() || s_copy->Height() != screen.Height()) {
    DestroyNow(s_copy);
    s_copy = Resources::Make<RenderTexture>("Held scene", screen.Width(), screen.Height());
  }
  Gpu::Copy(screen, *s_copy);
  s_copy_conditions = s_frame_conditions;
  ++s_pictures_taken;
}

void ShowCopy(RenderTexture& screen) {
  // A target of several samples a pixel, as on a graphics card, cannot be copied into; drawn over, every sample of a
  // pixel gets the copy's colour.
  if (screen.Samples() > 1) return Graphics::Blit(*s_copy, nullptr);
  Gpu::Copy(*s_copy, screen);
}

void ForgetCopy() {
  DestroyNow(s_copy);
  s_copy_conditions.reset();
}

}  // namespace

void HeldScene::Hold(const Camera& over) { s_over = over; }
void HeldScene::Refresh() { s_copy_conditions.reset(); }
bool HeldScene::WasShown() { return s_shown; }
int HeldScene::PicturesTaken() { return s_pictures_taken; }

const Camera* HeldScene::BeginDrawing(std::span<const Ref<Camera>> cameras) {
  s_showing = false;
  const Camera* over = s_over.Get();
  if (!over || std::ranges::none_of(cameras, [&](const Ref<Camera>& camera) { return camera.Get() == over; }))
    return nullptr;
  s_frame_conditions = ConditionsNow();
  s_showing = s_copy && Graphics::HasOutput() && s_copy_conditions == s_frame_conditions;
  Canvas::HoldOutput(s_showing);
  return over;
}

void HeldScene::ReachLiveCameras() {
  Canvas::HoldOutput(false);
  if (!Graphics::HasOutput()) return;
  RenderTexture& screen = Canvas::ScreenTexture();
  if (s_showing) return ShowCopy(screen);
  TakeCopy(screen);
}

void HeldScene::EndDrawing() {
  Canvas::HoldOutput(false);
  s_shown = std::exchange(s_showing, false);
  if (!std::exchange(s_over, nullptr)) ForgetCopy();
}

}  // namespace vantora
