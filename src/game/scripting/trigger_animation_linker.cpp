/*
 * Fires child triggers along an animation by measuring distance frame by frame. OnResolveTriggers
 * gathers and sorts the children, and the routine then waits on them one after another, so the
 * list must be filled before it starts. While it runs the camera's own triggers are off, and they
 * come back when the animation has ended.
 */
#include "game/scripting/trigger_animation_linker.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/base/text.h"
#include "engine/world/type.h"
#include "game/core/globals.h"
#include "game/core/layers.h"
#include "game/player/camera_movement.h"

namespace vantora {
namespace {

/// At normal speed. It grows with the game's, so that no frame steps over it.
constexpr float kRadius = 12;

}  // namespace

VANTORA_COMPONENT(TriggerAnimationLinker);

void TriggerAnimationLinker::Describe(Type<TriggerAnimationLinker>& type) {
  type.Field("is_3d", &TriggerAnimationLinker::is_3d)
      .Message("OnResolveTriggers", &TriggerAnimationLinker::OnResolveTriggers);
}

bool TriggerAnimationLinker::TriggerComparerName(const Object* a, const Object* b) {
  return NameLess(a->Name(), b->Name());
}

void TriggerAnimationLinker::OnResolveTriggers() {
  m_triggers_list.clear();
  for (Object* child : GetObject().Children()) {
    if (child->IsActiveSelf() && child->Layer() == kLayerCameraTrigger) m_triggers_list.push_back(child);
  }
  // Children with equal names keep their order under the parent.
  std::ranges::stable_sort(m_triggers_list, TriggerComparerName);
}

bool TriggerAnimationLinker::IsPlayingAnimation() const {
  // For a camera animation the camera is asked, not the Animation component found on the object.
  if (m_is_camera_anim) return camera_movement::s_instance && camera_movement::s_instance->IsPlayingAnimation();
  return m_anim && m_anim->IsPlaying();
}

Routine TriggerAnimationLinker::CheckTriggersByAnimationCR(Ref<Object> animated, bool is_camera_anim) {
  m_anim = animated->Get<Animation>();
  // Leaves before the camera's triggers are turned off, as nothing would turn them on again.
  if (!m_anim) co_return;
  if (camera_movement::s_instance) camera_movement::s_instance->OnDisableTriggers();
  m_is_camera_anim = is_camera_anim;
  const float radius_sq = Square(kRadius * std::max(globals::s_game_time_scale, 1.f));

  for (std::size_t i = 0; i < m_triggers_list.size(); ++i) {
    const Ref<Object> trigger = m_triggers_list[i];
    // The closest distance starts afresh at infinity, so a trigger cannot fire on its first look.
    // At distances 10, 6, 4 and 5 it fires at 5, the first frame that comes no nearer. The next
    // trigger is then measured in the same frame. A trigger that is gone is passed over, and the
    // end of the animation ends the wait.
    for (float closest_sq = kInfinity; trigger && IsPlayingAnimation();) {
      const Vec3 gap = trigger->Position() - animated->Position();
      const float distance_sq = LengthSq(is_3d ? gap : WithY(gap, 0));
      // Standing still in a pause is not the closest approach.
      if (distance_sq < radius_sq && distance_sq >= closest_sq && Clock::Delta() != 0) {
        trigger->Send("OnTriggerEnterMy");
        break;
      }
      if (Clock::Delta() != 0) closest_sq = std::min(closest_sq, distance_sq);
      co_await NextFrame();
    }
  }
  while (IsPlayingAnimation()) co_await NextFrame();
  if (camera_movement::s_instance) camera_movement::s_instance->OnEnableTriggers();
}

}  // namespace vantora
