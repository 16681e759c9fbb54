#pragma once

#include "engine/world/component.h"

namespace vantora {

class Clip;

VANTORA_ENUM(eCrashAnimType, CAT_LEFT, CAT_RIGHT, CAT_U_TURN);

struct CrashAnimationInfo {
  static void Describe(Type<CrashAnimationInfo>& type);

  Ref<Clip> crash_animation;  ///< Without it the entry counts as absent.
  float speed_ratio = 0.1f;   ///< The clip's speed for each unit of the plane's.
};

/// The ways in which an enemy plane can go down.
class CrashAnimationSet : public Component {
 public:
  static void Describe(Type<CrashAnimationSet>& type);

  CrashAnimationInfo crash_left_anim;
  CrashAnimationInfo crash_right_anim;
  CrashAnimationInfo crash_u_turn_anim;

  /// The U-turn stands in for a missing side. Null if that is missing too.
  const CrashAnimationInfo* GetCrashAnimationInfo(eCrashAnimType kind) const;
  /// Left or right. Without a right clip it is null half the time.
  const CrashAnimationInfo* GetCrashAnimationInfoRandom() const;
};

}  // namespace vantora
