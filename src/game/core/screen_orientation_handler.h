#pragma once

#include "engine/render/screen.h"
#include "engine/world/component.h"

namespace vantora {

/// Follows the device when it is turned upside down. It never changes between portrait and landscape.
class ScreenOrientationHandler : public Component {
 public:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine WatchCR();
  void Check();

  // How the device was held at the last two checks.
  ScreenOrientation prev_orientation = ScreenOrientation::Portrait;
  ScreenOrientation prev2_orientation = ScreenOrientation::Portrait;
};

}  // namespace vantora
