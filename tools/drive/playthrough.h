#pragma once

#include <functional>
#include <memory>

#include "drive/monkey.h"
#include "drive/pilot.h"
#include "drive/report.h"
#include "engine/input/input.h"

namespace vantora {

class OffscreenContext;

/// Runs the game's frames at a fixed step, as fast as it can, and measures them.
class Playthrough {
 public:
  static constexpr int kFramesPerSecond = 60;

  Playthrough(std::uint64_t seed, bool draw);
  ~Playthrough();

  /// Throws `ScriptError` if a frame logs an error.
  void Step(int frames = 1);
  /// The next frame comes that many frames' time late, as when the game is stopped or the machine is busy. A stream
  /// goes on meanwhile: its presses wait for that frame, each with the time at which it was made, as a window queues
  /// them.
  void Stall(int frames);
  /// False if it does not hold after that many frames either.
  bool StepUntil(const std::function<bool()>& condition, int frames);
  void StepMonkey(int frames);
  /// Draws one more frame into a PNG file.
  void Shoot(const std::string& file);
  void SetPilot(bool flying);
  /// From the next frame on, calls `set` with true and two frames later with false, every `every` frames, as a
  /// player who keeps bombing does, until the next call. None for 0.
  void SetStream(std::function<void(bool down, FedAt at)> set, int every);
  void SetDrawing(bool draw);

  const Report& GetReport() const { return m_report; }
  /// Leaves what has run so far out of the report's timings.
  void RestartMeasuring() { m_report = {.frames = m_report.frames}; }

 private:
  void RunFrame(float seconds = 1.f / kFramesPerSecond);
  void StepStream(FedAt at = {});
  /// Throws `ScriptError` if the game logged an error since.
  void CheckErrors() const;
  void CountFlight(float step_ms, float allocations);

  std::unique_ptr<OffscreenContext> m_context;
  bool m_drawing = false;
  Pilot m_pilot;
  bool m_pilot_flying = false;
  std::function<void(bool down, FedAt at)> m_stream;
  int m_stream_every = 0;
  int m_stream_frame = 0;
  int m_frames_flown = 0;  ///< In this scene, unpaused.
  Monkey m_monkey;
  Report m_report;
  int m_known_errors;
};

}  // namespace vantora
