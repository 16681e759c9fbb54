/*
 * Works out a shrinking factor from the screen's aspect ratio, a container's height or both, and
 * writes it to the object's local scale. By default it runs once, switches itself off and runs
 * again when the screen is resized; otherwise it repeats each frame.
 */
#include "game/hud/ui_scale.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_input_camera.h"
#include "engine/ui/ui_stage.h"
#include "engine/ui/ui_widget.h"
#include "engine/world/type.h"

namespace vantora {

namespace {

/// Neither ratios nor factors count below this.
constexpr float kLeastRatio = 0.25f;

}  // namespace

VANTORA_COMPONENT(UIScale);

void UIScale::Describe(Type<UIScale>& type) {
  type.Field("max_aspect_ratio", &UIScale::max_aspect_ratio)
      .Field("uiCamera", &UIScale::uiCamera)
      .Field("container", &UIScale::container)
      .Field("style", &UIScale::style)
      .Field("use_for_orientation", &UIScale::use_for_orientation)
      .Field("runOnlyOnce", &UIScale::runOnlyOnce)
      .Field("initialSize", &UIScale::initialSize)
      .Field("scale_factor", &UIScale::scale_factor)
      .Field("inverted", &UIScale::inverted);
}

void UIScale::OnCreate() {
  UIInputCamera::s_screen_resized.Listen(this, [this] {
    // A resize before OnStart needs no answer, as OnStart applies the scale anyway, and without
    // runOnlyOnce the frame update does it.
    if (mStarted && runOnlyOnce) Run();
  });
}

void UIScale::OnEnable() { Apply(); }

void UIScale::OnStart() {
  mStarted = true;
  Run();
}

void UIScale::Run() {
  Apply();
  // Switching itself off ends the frame updates.
  if (runOnlyOnce) SetEnabled(false);
}

void UIScale::Apply() {
  if (style == Style::None || !AppliesToOrientation()) return;
  const float factor = Factor();
  // The extra factor counts only when shrinking: 0.75 with a scale_factor of 0.9 gives 0.675,
  // while a factor of exactly 1 leaves the initial size as it is.
  Vec2 scale = initialSize * (factor == 1 ? 1 : factor * scale_factor);
  if (inverted) scale = 1.f / scale;

  Object& object = GetObject();
  // Differences below about 0.00001 are skipped, so running each frame does not write the same
  // scale over and over.
  if (LengthSq(scale - Vec2(object.LocalScale())) < 1e-10f) return;
  if (const auto widget = Get<UIWidget>()) widget->SetLayoutScale(scale);
  object.SetLocalScale(Vec3(scale, object.LocalScale().z));
}

bool UIScale::AppliesToOrientation() const {
  return use_for_orientation == UseForOrientation::All ||
         use_for_orientation == (UIStage::IsPortrait() ? UseForOrientation::Portrait : UseForOrientation::Landscape);
}

float UIScale::Factor() const {
  // Anchors are brought up to date first, or the height read next could be an old one.
  if (container) container->UpdateAnchors();
  // A container 768 high gives 0.75; below a quarter of the stage height the factor stays at 0.25.
  const float by_container = container ? Clamp(container->Height() / UIStage::kHeight, kLeastRatio, 1) : 1;
  if (style == Style::Container_Only) return by_container;

  const Ref<Camera> camera = UIInputCamera::CurrentCamera();
  const float aspect = camera ? camera->Aspect() : Screen::Size().x / Screen::Size().y;
  const float reference = max_aspect_ratio.y > 0 ? Clamp(max_aspect_ratio.x / max_aspect_ratio.y, kLeastRatio, 1) : 1;
  // With 9 : 16 the reference is 0.5625, so an aspect of 0.5 gives a factor of about 0.89. A wider
  // screen keeps 1, and so does an aspect of 0.25 or less.
  const bool narrow = aspect > kLeastRatio && aspect < reference;
  if (style == Style::Container_If_Aspect_Ratio) return narrow ? by_container : 1;
  const float by_aspect = narrow ? aspect / reference : 1;
  return style == Style::Container_And_Aspect_Ratio ? by_container * by_aspect : by_aspect;
}

}  // namespace vantora
