/*
 * Uses the renderer on its own object as a probe for whether the place is in view. Being drawn
 * hides that marker and starts ShowCR, which switches the other object on, waits, and shows the
 * marker again for one frame as a test. If it is drawn in that frame a new round begins; otherwise
 * the object goes off.
 */
#include "game/scripting/trigger_on_will_render.h"

#include "engine/render/renderer.h"
#include "engine/world/type.h"
#include "game/core/platform_utils.h"
#include "game/destruction/destroyable.h"

namespace vantora {
namespace {

constexpr float kSecondsBetweenLooks = 2;
constexpr float kLandscapeProtection = 0.75f;

}  // namespace

VANTORA_COMPONENT(TriggerOnWillRender);

void TriggerOnWillRender::Describe(Type<TriggerOnWillRender>& type) {
  type.Field("activate_obj", &TriggerOnWillRender::activate_obj)
      .Field("arcade", &TriggerOnWillRender::arcade)
      .Field("survival", &TriggerOnWillRender::survival)
      .Field("airplane", &TriggerOnWillRender::airplane)
      .Field("tail_gunner", &TriggerOnWillRender::tail_gunner)
      .Field("vehicle", &TriggerOnWillRender::vehicle);
}

void TriggerOnWillRender::OnCreate() {
  if (IsEnabled()) (activate_obj ? *activate_obj : GetObject()).SetActive(false);
}

void TriggerOnWillRender::OnAboutToDraw(Camera&) {
  if (!IsEnabled() || !activate_obj) return;
  m_visible = true;
  ShowMarker(false);
  StartRoutine(ShowCR());
}

Routine TriggerOnWillRender::ShowCR() {
  if (const Ref<destroyable> hull = activate_obj->Get<destroyable>(); hull && PlatformUtils::IsLandscape()) {
    hull->undestroyable_time *= kLandscapeProtection;
  }
  activate_obj->SetActive(true);
  co_await Seconds(kSecondsBetweenLooks);
  // The flag must be cleared before the marker returns, so that a true value at the end of the
  // frame can come only from a new draw. In that case a newer ShowCR has taken over and this one
  // leaves the object on.
  m_visible = false;
  ShowMarker(true);
  co_await EndOfFrame();
  if (!m_visible && activate_obj) activate_obj->SetActive(false);
}

void TriggerOnWillRender::ShowMarker(bool shown) {
  if (const Ref<Renderer> marker = Get<Renderer>()) marker->SetEnabled(shown);
}

}  // namespace vantora
