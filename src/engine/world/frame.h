#pragma once

#include <chrono>
#include <functional>

namespace vantora {

/// The points of a frame at which the engine's other parts do their work, in order.
enum class Phase {
  kInput,    ///< Devices are read; answers of services and web requests are delivered.
  kPhysics,  ///< Once for each fixed step.
  kBodies,   ///< After the steps, once a frame: bodies are shown between their last two poses.
  kAnimation,
  kParticles,
  kAudio,  ///< After `OnLateFrame`.
  kDraw,
  kCommit,  ///< After deferred destruction: the device stores are written.
  /// Not in every frame: in the frame that replaces the scene, once the old one is destroyed and before the new one is
  /// read, so that what only the old one held goes before the new one takes its memory.
  kSceneEnded,
  kCount
};

/// Runs the world, one frame at a time.
class Frame {
 public:
  /// One whole frame that took `real_seconds`.
  static void Run(float real_seconds);
  /// Whether the last frame loaded a scene.
  static bool LoadedScene();
  /// How far this frame has got into the next physics step, 0..1.
  static float PhysicsLag();
  /// How long the last frame's draw phase took.
  static std::chrono::nanoseconds TimeSpentDrawing();

  /// Adds work to a phase of every frame, for good. Returns true, so that a source file can do it at start-up:
  /// `const bool kHooked = Frame::Hook(Phase::kParticles, AdvanceParticles);`
  static bool Hook(Phase phase, std::function<void()> work);
  /// Runs `work` once, in the input phase of the next frame. Any thread may call this.
  static void Post(std::function<void()> work);

  /// Tells the components that the game was minimised or restored.
  static void SetAppPaused(bool paused);
  /// Tells the components that the window lost or took back the focus: the player turned to something else, or came
  /// back. This is not a pause of the application, which `OnAppPause` keeps meaning minimised; nothing is said before
  /// the focus first changes.
  static void SetFocused(bool focused);
  /// Whether the game is minimised.
  static bool IsAppPaused();
  /// Asks whoever runs the frames to stop.
  static void RequestQuit(bool wanted = true);
  static bool QuitRequested();
  /// The player or the system wants the game to end, as by closing its window. The handler may save first and ask for
  /// `RequestQuit` some frames later; without one the game ends at once.
  static void AskToQuit();
  static void SetQuitHandler(std::function<void()> handler);
  /// Sends `OnAppQuit`, destroys every object and commits the stores.
  static void Shutdown();

 private:
  friend class Scenes;

  static void RunPhysicsSteps();
  static void RunSceneEnded();
};

}  // namespace vantora
