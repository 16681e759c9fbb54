#pragma once

#include "engine/world/component.h"

namespace vantora {

class Animation;

/// Starts animations at a chosen speed and time, and stops them when its object is destroyed.
class AnimSpeedSet2 : public Component {
 public:
  static void Describe(Type<AnimSpeedSet2>& type);

  std::vector<Ref<Animation>> animation_list;  ///< Empty means the one on its own object.
  float anim_speed = 1;
  float anim_time = 0;
  bool on_start = true;
  bool on_run_event = true;
  bool play_automatically = true;  ///< Off holds the pose at `anim_time`.

  /// For the next `OnPlayAnimation`; the offset is added to `anim_time`.
  void SetAnimInfo(float time_offset, float speed);
  void OnPlayAnimation();
  void OnRunEvent();
  void OnDestroyMy();

  void OnStart() override;

 private:
  std::vector<Ref<Animation>> Animations() const;

  float m_anim_time_offset = 0;
};

/// Plays animations once, on "RunEvents". Beware: at its start it switches off the whole tree that it is in.
class AnimSpeedSet : public Component {
 public:
  static void Describe(Type<AnimSpeedSet>& type);

  std::vector<Ref<Animation>> animation_list;
  float anim_speed = 1;

  void RunEvents();

  void OnStart() override;
  void CheckContent(std::vector<std::string>& problems) const override;

 private:
  bool m_triggered = false;
};

}  // namespace vantora
