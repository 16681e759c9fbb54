#pragma once

#include "engine/world/component.h"

namespace vantora {

class Animation;

/// Fires its children on layer 19, in name order, as an animated object passes within 12 units of each. The rail leaves
/// them alone. One that is never approached holds up all those after it.
class TriggerAnimationLinker : public Component {
 public:
  static void Describe(Type<TriggerAnimationLinker>& type);

  bool is_3d = false;  ///< Height counts towards the distance.

  static bool TriggerComparerName(const Object* a, const Object* b);

  /// Collects the children again.
  void OnResolveTriggers();
  bool IsPlayingAnimation() const;
  /// The rail fires no triggers until the animation has ended. The caller runs it.
  Routine CheckTriggersByAnimationCR(Ref<Object> animated, bool is_camera_anim);

  void OnCreate() override { OnResolveTriggers(); }

 private:
  std::vector<Ref<Object>> m_triggers_list;
  Ref<Animation> m_anim;
  bool m_is_camera_anim = false;
};

}  // namespace vantora
