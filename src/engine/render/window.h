#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/math/vector.h"

struct SDL_Window;
union SDL_Event;

namespace vantora {

class SystemInput;

/// The game's window and its drawing context. It opens at the size of `Screen`, and from then on each follows the
/// other. F11 switches full screen.
class Window {
 public:
  /// Throws `std::runtime_error`, with one line for the player, if there is no display or no OpenGL ES 3.0.
  explicit Window(const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Shows a failure in a box of the desktop's too, for a game started from a desktop has no terminal to be seen. Does
  /// nothing without a display, or on one that shows nothing. Returns when the player has closed the box.
  static void ShowFailure(const std::string& title, const std::string& text);
  /// Asks in such a box whether to try again what failed. False when the player chooses not to, or no box can be
  /// shown.
  static bool AskToTryAgain(const std::string& title, const std::string& text, const std::string& giving_up);

  /// Runs and shows frames, at no more than the frame cap, until the window is closed or the game asks to quit. While
  /// it is minimised the game stands still. A window that the display fails, as when it is destroyed from outside or
  /// the desktop session ends, ends the game as closing it does, saving first; so does the end of the terminal that
  /// started it.
  void Run();

 private:
  using Time = std::chrono::steady_clock;

  void Open(const std::string& title);
  void Close();
  void Handle(const SDL_Event& event);
  /// As when the window is closed: the game saves, and ends some frames later.
  void AskToEnd();
  void FollowScreen();
  /// Shrinks the window, keeping its shape, until its frame is inside the desktop.
  void FitFrame();
  void TakeSize();
  /// Sleeps until the next frame is due, and returns the seconds that it stands for.
  float AwaitFrame();

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  std::unique_ptr<SystemInput> m_input;
  glm::ivec2 m_pixels{};
  Vec2 m_points;
  bool m_full_screen = false;
  bool m_minimised = false;
  bool m_quit_asked = false;      ///< The player closed the window; the game may take a few frames to save.
  bool m_display_failed = false;  ///< The display refuses to draw, as when the window was destroyed from outside.
  bool m_hung_up = false;         ///< The terminal that started the game has gone.
  Time::time_point m_last_frame;
};

}  // namespace vantora
