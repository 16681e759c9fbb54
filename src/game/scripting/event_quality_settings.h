#pragma once

#include "engine/world/component.h"

namespace vantora {

/// Switches effects of the scene off, or on as far as the quality profile allows.
class EventQualitySettings : public Component {
 public:
  static void Describe(Type<EventQualitySettings>& type);

  bool clouds_on = true;
  bool fog_on = true;
  bool shadows_on = true;

  void OnRunEvent();
};

}  // namespace vantora
