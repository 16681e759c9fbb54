/*
 * Runs the world frame by frame: input and posted work, scene loads, fixed physics steps,
 * component callbacks, timers and routines, then animation, particles, audio, drawing, deferred
 * destruction and the commit. Other parts join through hooks, which run phase by phase, each under
 * `Guard`. The state is kept in file-wide statics; of these only the posted work is locked, so the
 * rest belongs to the thread that runs the frames.
 */
#include "engine/world/frame.h"

#include <array>
#include <mutex>

#include "engine/base/class_state.h"
#include "engine/world/lifecycle.h"
#include "engine/world/scene.h"
#include "engine/world/scheduler.h"

namespace vantora {
namespace {

using Work = std::vector<std::function<void()>>;

Work& HooksOf(Phase phase) {
  // Made on first use, because source files hook in during start-up, when this file's own statics
  // may not exist yet.
  static std::array<Work, Ordinal(Phase::kCount)> hooks;
  return hooks[Ordinal(phase)];
}

std::mutex s_posted_mutex;
Work s_posted;
float s_physics_owed = 0;
std::chrono::nanoseconds s_time_spent_drawing;
bool s_loaded_scene = false;
bool s_app_paused = false;
bool s_focused = true;
bool s_quit_requested = false;
std::function<void()> s_quit_handler;

}  // namespace

// What the last case asked for, or left on its way.
VANTORA_CLASS_STATE(Frame, ClassState::Reset(Lasting::kProcess, [] {
                      {
                        const std::lock_guard lock(s_posted_mutex);
                        s_posted.clear();
                      }
                      s_physics_owed = 0;
                      s_time_spent_drawing = {};
                      s_loaded_scene = s_app_paused = s_quit_requested = false;
                      s_focused = true;
                      s_quit_handler = {};
                    }));

namespace {

void RunPhase(Phase phase) {
  for (const auto& work : HooksOf(phase)) Guard(nullptr, work);
}

void RunPosted() {
  Work posted;
  {
    const std::lock_guard lock(s_posted_mutex);
    // Swapped out so that no lock is held while the work runs: it may post more, which then waits
    // for the next frame.
    posted.swap(s_posted);
  }
  for (const auto& work : posted) Guard(nullptr, work);
}

}  // namespace

void Frame::Run(float real_seconds) {
  Clock::Advance(real_seconds);
  RunPhase(Phase::kInput);
  RunPosted();
  s_loaded_scene = Scenes::RunRequestedLoads();
  // A component gets no per-frame callback until it has been started, so this is repeated after
  // stages that may have activated some.
  Lifecycle::StartPending();
  RunPhysicsSteps();
  Lifecycle::StartPending();
  Lifecycle::RunFrameCallbacks();
  Timers::FireDue();
  RoutineScheduler::ResumeDue();
  RunPhase(Phase::kAnimation);
  RunPhase(Phase::kParticles);
  Lifecycle::StartPending();
  Lifecycle::RunLateCallbacks();
  RunPhase(Phase::kAudio);
  const auto drawing_began = std::chrono::steady_clock::now();
  RunPhase(Phase::kDraw);
  s_time_spent_drawing = std::chrono::steady_clock::now() - drawing_began;
  RoutineScheduler::ResumeAtEndOfFrame();
  Lifecycle::EndFrame();
  RunPhase(Phase::kCommit);
}

void Frame::RunPhysicsSteps() {
  // While the steps run, the clock's delta is the fixed step; the frame's own is put back before
  // the bodies are shown.
  const float frame_delta = std::exchange(Clock::s_delta, Clock::kPhysicsStep);
  // With 0.5 of a step owed and a frame of 1.7 steps, 2.2 are due: two run and 0.2 stays owed,
  // which `PhysicsLag` then returns.
  for (s_physics_owed += frame_delta; s_physics_owed >= Clock::kPhysicsStep; s_physics_owed -= Clock::kPhysicsStep) {
    Lifecycle::RunPhysicsCallbacks();
    RunPhase(Phase::kPhysics);
  }
  Clock::s_delta = frame_delta;
  RunPhase(Phase::kBodies);
}

void Frame::RunSceneEnded() { RunPhase(Phase::kSceneEnded); }

bool Frame::LoadedScene() { return s_loaded_scene; }

float Frame::PhysicsLag() { return s_physics_owed / Clock::kPhysicsStep; }

std::chrono::nanoseconds Frame::TimeSpentDrawing() { return s_time_spent_drawing; }

bool Frame::Hook(Phase phase, std::function<void()> work) {
  HooksOf(phase).push_back(std::move(work));
  return true;
}

void Frame::Post(std::function<void()> work) {
  const std::lock_guard lock(s_posted_mutex);
  s_posted.push_back(std::move(work));
}

void Frame::SetAppPaused(bool paused) {
  if (std::exchange(s_app_paused, paused) == paused) return;
  Lifecycle::ForEachCreated([paused](Component& component) { component.OnAppPause(paused); });
  // A minimised game may be killed before it sees another frame.
  RunPhase(Phase::kCommit);
}

void Frame::SetFocused(bool focused) {
  if (std::exchange(s_focused, focused) == focused) return;
  Lifecycle::ForEachCreated([focused](Component& component) { component.OnAppFocus(focused); });
}

bool Frame::IsAppPaused() { return s_app_paused; }

void Frame::RequestQuit(bool wanted) { s_quit_requested = wanted; }

bool Frame::QuitRequested() { return s_quit_requested; }

void Frame::AskToQuit() {
  if (!s_quit_handler) return RequestQuit();
  Guard(nullptr, s_quit_handler);
}

void Frame::SetQuitHandler(std::function<void()> handler) { s_quit_handler = std::move(handler); }

void Frame::Shutdown() {
  // Components hear of the quit while the scene still stands. Then kept objects go too, and
  // `EndFrame` clears the graveyard before the last commit.
  Lifecycle::ForEachCreated([](Component& component) { component.OnAppQuit(); });
  Lifecycle::DestroyScene(true);
  Lifecycle::EndFrame();
  RunPhase(Phase::kCommit);
}

}  // namespace vantora
