/*
 * Advances the game's clocks once per `Advance` call and derives the calendar from the real one,
 * so that a detached calendar moves only as frames do.
 */
#include "engine/world/clock.h"

#include <optional>

#include "engine/base/class_state.h"
#include "engine/math/scalar.h"

namespace vantora {
namespace {

constexpr float kLongestFrame = 1.f / 3;
constexpr float kSmoothing = 0.2f;

/// What the calendar read at real time 0, once it no longer follows the machine's.
std::optional<UtcTime> s_calendar_start;

std::chrono::milliseconds Milliseconds(double seconds) {
  return std::chrono::milliseconds(ToInt<std::int64_t>(seconds * 1000));
}

}  // namespace

VANTORA_CLASS_STATE(Clock, ClassState::Reset(Lasting::kProcess, [] {
                      Clock::s_scale = 1;
                      Clock::s_delta = Clock::s_unscaled_delta = Clock::s_smooth_delta = 0;
                      Clock::s_now = Clock::s_scene_start = Clock::s_real_time = 0;
                      Clock::s_frame_count = 0;
                      s_calendar_start.reset();
                    }));

UtcTime Clock::UtcNow() {
  if (s_calendar_start) return *s_calendar_start + Milliseconds(s_real_time);
  return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

// Dates the start back by the real time already passed: set to 12:00:05 at 5 real seconds, it
// stores 12:00:00, and `UtcNow` adds the 5 again.
void Clock::SetCalendar(UtcTime now) { s_calendar_start = now - Milliseconds(s_real_time); }

void Clock::Advance(float real_seconds) {
  // Real time below takes the full value: after a 2 s stall it gains 2, but scaled time at scale 1
  // gains only a third.
  s_unscaled_delta = Clamp(real_seconds, 0, kLongestFrame);
  s_delta = s_unscaled_delta * s_scale;
  // Each frame closes a fifth of the gap: from 0.02 towards 0.04 gives 0.024. A zero on either
  // side skips the blend, so a pause shows at once and the first frame after it starts afresh.
  s_smooth_delta = s_delta == 0 || s_smooth_delta == 0 ? s_delta : Lerp(s_smooth_delta, s_delta, kSmoothing);
  s_now += s_delta;
  s_real_time += real_seconds;
  ++s_frame_count;
}

}  // namespace vantora
