#pragma once

#include "engine/world/component.h"
#include "engine/world/event.h"

namespace vantora {

class UIClipPanel;
class UIScrollView;

/// Springs the panel of its object to a local position, in real time. It is enabled while it moves.
class UIScrollMover : public Component {
 public:
  static void Describe(Type<UIScrollMover>& type);

  static inline Ref<UIScrollMover> s_current;  ///< The one whose `onFinished` is running.

  Vec3 target;
  float strength = 10;
  std::function<void()> onFinished;

  static Ref<UIScrollMover> Begin(Object& panel, Vec3 target, float strength);
  static Ref<UIScrollMover> JumpTo(Object& panel, Vec3 target, float strength, std::function<void()> on_finished);

  void OnStart() override { InternalInit(); }
  void OnFrame() override { AdvanceTowardsPosition(); }

 protected:
  virtual void AdvanceTowardsPosition();
  virtual void JumpToInternal();

 private:
  void InternalInit();
  void MoveTo(Vec3 position, bool measure_content);
  void Finish();

  Ref<UIClipPanel> m_panel;
  Ref<UIScrollView> m_scroll_view;
};

/// The share of the remaining way that a spring covers in `seconds`, whatever the frame rate.
inline float SpringShare(float strength, float seconds) { return 1 - std::exp(-strength * seconds); }

}  // namespace vantora
