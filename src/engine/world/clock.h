#pragma once

#include <chrono>
#include <cstdint>

namespace vantora {

/// A moment of the UTC calendar.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// The game's clocks, in seconds. All but the real ones stand still during a frame.
class Clock {
 public:
  /// The length of a physics step.
  static constexpr float kPhysicsStep = 0.02f;

  /// This frame's length in scaled time: 0 while paused. Inside a physics callback it is the step.
  static float Delta() { return s_delta; }
  static float UnscaledDelta() { return s_unscaled_delta; }
  /// `Delta`, evened out over the last few frames.
  static float SmoothDelta() { return s_smooth_delta; }
  /// Scaled time since the game started.
  static float Now() { return static_cast<float>(s_now); }
  static double PreciseNow() { return s_now; }
  /// Scaled time since the last load that replaced the scene.
  static float SceneTime() { return static_cast<float>(s_now - s_scene_start); }
  /// Time since the game started, whatever the scale.
  static float RealTime() { return static_cast<float>(s_real_time); }
  static std::int64_t FrameCount() { return s_frame_count; }
  static UtcTime UtcNow();

  /// Takes effect from the next frame.
  static void SetScale(float scale) { s_scale = scale > 0 ? scale : 0; }
  static float Scale() { return s_scale; }

  /// Detaches the calendar from the machine's: from `now` on it advances with the frames.
  static void SetCalendar(UtcTime now);

 private:
  friend class Frame;
  friend class Scenes;

  static void Advance(float real_seconds);

  template <class>
  friend struct ClassStateOf;  ///< Its registration with `ClassState` reads the private variables.

  static inline float s_scale = 1;
  static inline float s_delta = 0;
  static inline float s_unscaled_delta = 0;
  static inline float s_smooth_delta = 0;
  static inline double s_now = 0;
  static inline double s_scene_start = 0;
  static inline double s_real_time = 0;
  static inline std::int64_t s_frame_count = 0;
};

}  // namespace vantora
