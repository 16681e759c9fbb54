#pragma once

#include "engine/world/component.h"

namespace vantora {

/// For the end of a fade: acts on a target if the widget of its own object has become invisible, or opaque.
class UIEventTriggerQyr : public Component {
 public:
  static void Describe(Type<UIEventTriggerQyr>& type);

  void OnAlphaZeroSelectQyr(Object* target);
  void OnAlphaZeroSelectGroupQyr(Object* target) { OnAlphaZeroSelectQyr(target); }
  void OnAlphaOneSelectQyr(Object* target);
  void OnAlphaZeroDeactivate(Object* target);

 private:
  void Trigger(Object* target, bool when_opaque, void (*action)(Object*));

  static inline bool s_inside = false;
};

}  // namespace vantora
