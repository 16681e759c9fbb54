#pragma once

#include "engine/math/curve.h"
#include "engine/world/component.h"

namespace vantora {

/// A curve with a clock of its own, which can be kept on the device.
class AnimationCurveMy : public Component {
 public:
  static void Describe(Type<AnimationCurveMy>& type);
  AnimationCurveMy();

  std::string param_name = "<NoName>";  ///< The key that its time is saved under.
  Curve anim_curve;                     ///< By default from 1 at 0 to 2 at 60.
  bool time_in_minutes = false;         ///< The unit of the curve's time.
  float m_time = 0;                     ///< Seconds.

  /// Advances the clock by a frame.
  void UpdateMy();
  float Evaluate() const { return Evaluate(m_time); }
  float Evaluate(float seconds) const;
  void SaveState() const;
  void LoadState();
};

}  // namespace vantora
