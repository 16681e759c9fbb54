#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Makes the button on its object show other objects, such as a page of a dialog.
class UIActivator : public Component {
 public:
  static void Describe(Type<UIActivator>& type);

  std::vector<Ref<Object>> targets;

  void OnClick() { SetAllActive(targets, true); }
};

}  // namespace vantora
