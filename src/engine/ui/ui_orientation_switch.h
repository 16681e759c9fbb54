#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Shows some objects only in landscape and others only in portrait.
class UIOrientationSwitch : public Component {
 public:
  static void Describe(Type<UIOrientationSwitch>& type);

  std::vector<Ref<Object>> landscape;
  std::vector<Ref<Object>> portrait;

  void OnCreate() override;
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

}  // namespace vantora
