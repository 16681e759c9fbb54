#include "drive/playthrough.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "drive/allocation_counter.h"
#include "drive/values.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/web.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "engine/world/clock.h"
#include "engine/world/frame.h"
#include "game/player/player_controller.h"

namespace vantora {
namespace {

using Stopwatch = std::chrono::steady_clock;

float Milliseconds(Stopwatch::duration time) { return std::chrono::duration<float, std::milli>(time).count(); }

/// Of this thread. On a shared machine a frame's time is often mostly other programs' turn; this is not.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// A real server answers in its own time, and one that failed is left alone for a while of real time before the game
/// asks it again. While one is being asked or left alone, frames keep to the clock, as the game's own always do, so
/// that a script's "within 120s" gives it two real minutes however fast the frames could go, and its "wait 6s" gives a
/// request that was held back the real seconds in which it is sent again.
void KeepToTheClockWhileAsking(Stopwatch::time_point frame_start) {
  if (WebRequestsInFlight() == 0 && !WebHoldsBack()) return;
  std::this_thread::sleep_until(frame_start + std::chrono::microseconds(1'000'000 / Playthrough::kFramesPerSecond));
}

}  // namespace

Playthrough::Playthrough(std::uint64_t seed, bool draw) : m_monkey(~seed), m_known_errors(LoggedErrorCount()) {
  Random() = RandomSource(seed);
  WebJitter() = RandomSource(~seed);
  // A photo then comes in the frame after its bytes did, however busy the machine is, so that a run repeats.
  Texture::SetFixedHandOver(true);
  SetDrawing(draw);
}

Playthrough::~Playthrough() = default;

void Playthrough::SetDrawing(bool draw) {
  if (draw && !m_context) m_context = std::make_unique<OffscreenContext>();
  Graphics::SetOutput(m_drawing = draw);
}

void Playthrough::RunFrame(float seconds) {
  const std::uint64_t allocations_before = AllocationCount();
  const auto start = Stopwatch::now();
  const double thread_start_ms = ThreadMilliseconds();
  Frame::Run(seconds);
  const float frame_ms = Milliseconds(Stopwatch::now() - start);
  const auto thread_ms = static_cast<float>(ThreadMilliseconds() - thread_start_ms);
  if (m_drawing) Graphics::Finish();
  const float total_ms = Milliseconds(Stopwatch::now() - start);
  const auto allocations = static_cast<float>(AllocationCount() - allocations_before);

  ++m_report.frames;
  if (Frame::LoadedScene()) {
    m_report.load_ms_max = std::max(m_report.load_ms_max, total_ms);
    m_frames_flown = 0;
    return;
  }
  const float step_ms = m_drawing ? frame_ms - Milliseconds(Frame::TimeSpentDrawing()) : frame_ms;
  m_report.step_ms.push_back(step_ms);
  m_report.allocations.push_back(allocations);
  CountFlight(step_ms, allocations);
  if (!m_drawing) {
    m_report.step_cpu_ms.push_back(thread_ms);
    return;
  }
  m_report.draw_ms.push_back(total_ms - step_ms);
  m_report.draw_calls_max = std::max(m_report.draw_calls_max, Graphics::LastFrame().draw_calls);
  m_report.triangles_max = std::max(m_report.triangles_max, Graphics::LastFrame().triangles);
}

void Playthrough::CountFlight(float step_ms, float allocations) {
  if (!player_controller::s_instance || player_controller::s_paused) return;
  if (++m_frames_flown <= kFramesPerSecond) return;
  ++m_report.flight_frames;
  if (allocations > 0) ++m_report.frames_allocating;
  m_report.flight_step_ms_max = std::max(m_report.flight_step_ms_max, step_ms);
}

void Playthrough::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (m_pilot_flying) m_pilot.Act();
    StepStream();
    const auto start = Stopwatch::now();
    RunFrame();
    KeepToTheClockWhileAsking(start);
    CheckErrors();
  }
}

void Playthrough::Stall(int frames) {
  constexpr float kFrame = 1.f / kFramesPerSecond;
  const float last_frame = Clock::RealTime();
  for (int i = 1; i < frames; ++i) StepStream(FedAt::Exactly(last_frame + static_cast<float>(i) * kFrame));
  // What comes with the late frame itself is timed by it.
  StepStream(FedAt::Exactly(last_frame + static_cast<float>(std::max(frames, 1)) * kFrame));
  RunFrame(static_cast<float>(std::max(frames, 1)) * kFrame);
  CheckErrors();
}

void Playthrough::StepStream(FedAt at) {
  constexpr int kStreamDownFrames = 2;
  if (m_stream_every <= 0) return;
  const int phase = m_stream_frame++ % m_stream_every;
  if (phase == 0 || phase == kStreamDownFrames) m_stream(phase == 0, at);
}

void Playthrough::CheckErrors() const {
  if (LoggedErrorCount() > m_known_errors) throw ScriptError("the game logged an error");
}

bool Playthrough::StepUntil(const std::function<bool()>& condition, int frames) {
  for (; !condition(); --frames) {
    if (frames <= 0) return false;
    Step();
  }
  return true;
}

void Playthrough::StepMonkey(int frames) {
  // Once the game has asked to end, the window would be gone: input after that reaches nothing a player could see.
  for (int i = 0; i < frames && !Frame::QuitRequested(); ++i) {
    m_monkey.Act();
    Step();
  }
  InputFeed::ReleaseAll();
}

void Playthrough::Shoot(const std::string& file) {
  const bool was_drawing = m_drawing;
  SetDrawing(true);
  Step();
  if (!Graphics::SaveScreenshot(file)) throw ScriptError(file + " cannot be written");
  SetDrawing(was_drawing);
}

void Playthrough::SetStream(std::function<void(bool down, FedAt at)> set, int every) {
  if (m_stream) m_stream(false, {});
  m_stream = std::move(set);
  m_stream_every = m_stream ? std::max(every, 3) : 0;
  m_stream_frame = 0;
}

void Playthrough::SetPilot(bool flying) {
  m_pilot_flying = flying;
  if (!flying) m_pilot.LetGo();
}

}  // namespace vantora
