#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantora {

/// What was measured of a run.
struct Report {
  /// As JSON, with the process's peak memory and a hash of the world as it is now.
  std::string ToJson() const;

  std::int64_t frames = 0;
  std::vector<float> step_ms;      ///< Of each frame that loaded no scene.
  std::vector<float> step_cpu_ms;  ///< The game thread's own time in those frames, when none is drawn.
  std::vector<float> draw_ms;      ///< Of those among them that were drawn.
  std::vector<float> allocations;
  /// Frames of flight: a player in the scene, not paused, after the first second of it. A scene's first second is
  /// left out because that is when it warms up (pictures reach the card, pools fill).
  std::int64_t flight_frames = 0;
  std::int64_t frames_allocating = 0;  ///< Of those, the frames that allocated at all.
  float flight_step_ms_max = 0;        ///< The worst step among them.
  float load_ms_max = 0;
  int draw_calls_max = 0;
  int triangles_max = 0;
};

/// Of every object's pose and activity.
std::string StateHash();

}  // namespace vantora
