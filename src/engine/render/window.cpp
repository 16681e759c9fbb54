#include "engine/render/window.h"

#include <algorithm>
#include <thread>
#include <utility>

#include <SDL.h>

#include "engine/audio/audio_output.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/input/system_input.h"
#include "engine/platform/hang_up.h"
#include "engine/platform/stores.h"
#include "engine/platform/x_connection.h"
#include "engine/render/canvas.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/world/clock.h"
#include "engine/world/frame.h"
#include "engine/world/scene.h"

namespace vantora {
namespace {

constexpr int kSmallestSide = 240;
/// How long a minimised game waits for an event before it looks again for a signal to end, which wakes no wait.
constexpr int kMinimisedWaitMs = 200;

bool ShowsNothing(std::string_view driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

/// SDL falls back on drivers that show nothing. Those count only when they were asked for.
bool HasDisplay() { return SDL_getenv("SDL_VIDEODRIVER") || !ShowsNothing(SDL_GetCurrentVideoDriver()); }

void ChooseVideoDriver() {
  // Merely trying Wayland where there is none prints an error of its own.
  if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
}

/// The part of a display that task bars and docks leave for the inside of a window, beside the window's frame. The
/// frame is known only once the desktop has put it round the window.
SDL_Rect RoomFor(int display, SDL_Window* window) {
  SDL_Rect room{};
  if (SDL_GetDisplayUsableBounds(display, &room) != 0) return room;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window) SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  return {room.x + left, room.y + top, std::max(room.w - left - right, kSmallestSide),
          std::max(room.h - top - bottom, kSmallestSide)};
}

/// Shrinks a size of the window's inside, keeping its shape, until it fits in that room.
glm::ivec2 FitOnDesktop(Vec2 size, int display, SDL_Window* window = nullptr) {
  const SDL_Rect room = RoomFor(display, window);
  if (room.w == 0) return size;
  return size * std::min({1.f, static_cast<float>(room.w) / size.x, static_cast<float>(room.h) / size.y});
}

/// All that can still be done once the connection to the display has broken, in the middle of whatever the frame was
/// doing: the game's own save, as when it is closed, and the stores written out.
void SaveBeforeLeaving() {
  Frame::AskToQuit();
  Stores::Close();
}

/// Some desktops' boxes set a text in one line however long it is. The lines that it has already are kept.
std::string Wrapped(std::string_view text) {
  constexpr std::size_t kLineLength = 72;
  std::string wrapped;
  bool first = true;
  for (std::string_view paragraph : Split(text, '\n')) {
    if (!std::exchange(first, false)) wrapped += '\n';
    std::size_t line_start = wrapped.size();
    for (std::string_view word : Split(paragraph, ' ')) {
      if (wrapped.size() > line_start && wrapped.size() - line_start + word.size() >= kLineLength) {
        wrapped += '\n';
        line_start = wrapped.size();
      } else if (wrapped.size() > line_start) {
        wrapped += ' ';
      }
      wrapped += word;
    }
  }
  return wrapped;
}

}  // namespace

Window::Window(const std::string& title) {
  try {
    Open(title);
  } catch (...) {
    Close();
    throw;
  }
}

Window::~Window() { Close(); }

void Window::ShowFailure(const std::string& title, const std::string& text) {
  ChooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // A box is never shown where nothing is drawn, as in tests: it would wait for a click that never comes.
  if (!ShowsNothing(SDL_GetCurrentVideoDriver())) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::AskToTryAgain(const std::string& title, const std::string& text, const std::string& giving_up) {
  ChooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Return tries again, and Escape gives up: neither is taken without being chosen.
  const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, giving_up.c_str()},
                                              {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Try again"}};
  const std::string wrapped = Wrapped(text);
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, title.c_str(), wrapped.c_str(), 2, buttons, nullptr};
  int chosen = 0;
  const bool shown = !ShowsNothing(SDL_GetCurrentVideoDriver()) && SDL_ShowMessageBox(&box, &chosen) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown && chosen == 1;
}

void Window::Open(const std::string& title) {
  ChooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !HasDisplay()) {
    throw std::runtime_error("There is no display to open a window on.");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  const glm::ivec2 size = FitOnDesktop(Vec2(Screen::NativeWidth(), Screen::NativeHeight()), 0);
  m_full_screen = Screen::IsFullScreen();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              flags | (m_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  m_context = m_window ? SDL_GL_CreateContext(m_window) : nullptr;
  if (!m_context) {
    throw std::runtime_error(std::string("The game needs OpenGL ES 3.0, and this display does not offer it: ") +
                             SDL_GetError());
  }
  // The X library would end the game at the first fault, without a save; SDL's own handler passes it on to that.
  XConnection::TakeFaults(m_window, SaveBeforeLeaving);
  HangUp::Catch();
  SDL_SetWindowMinimumSize(m_window, kSmallestSide, kSmallestSide);
  SDL_GL_SetSwapInterval(1);
  Gpu::Start();
  TakeSize();
  m_input = std::make_unique<SystemInput>();
}

void Window::Close() {
  m_input.reset();
  if (m_context) {
    Gpu::Stop();
    SDL_GL_DeleteContext(m_context);
  }
  if (m_window) SDL_DestroyWindow(m_window);
  // The faults of a window that is gone would otherwise come as late as the connection's end, when SDL has given
  // them back to the X library.
  XConnection::Settle();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  XConnection::ReleaseFaults();
}

void Window::Run() {
  m_last_frame = Time::now();
  while (!Frame::QuitRequested()) {
    const float seconds = AwaitFrame();
    m_input->StartEvents(Clock::RealTime() + seconds);
    // A game that was asked to end needs its frames to get there, minimised or not; and a window that the display lost
    // looks minimised, but no event will ever come for it again.
    const auto waits = [this] { return m_minimised && !m_quit_asked && !XConnection::Failed() && !HangUp::Arrived(); };
    // One press a frame, and the next waits for the frame after: a selection that an arrow moves shows only from the
    // next frame, so Space queued behind the arrow in a frame that stood still would press what the arrow left.
    bool pressed = false;
    for (SDL_Event event;;) {
      if (waits()) {
        if (!SDL_WaitEventTimeout(&event, kMinimisedWaitMs)) continue;
      } else {
        SDL_PumpEvents();
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) < 1) break;
        if (pressed && SystemInput::IsPress(event)) break;
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
      }
      pressed = pressed || SystemInput::IsPress(event);
      Handle(event);
      if (Frame::QuitRequested()) return;
    }
    if (XConnection::Failed() && !std::exchange(m_display_failed, true)) AskToEnd();
    // The terminal that started the game was closed: the same as closing the window.
    if (HangUp::Arrived() && !std::exchange(m_hung_up, true)) AskToEnd();
    m_input->Update();
    Frame::Run(seconds);
    // A scene's name in the log tells a test that drives the window from outside when the game is ready for keys.
    if (Frame::LoadedScene()) LogInfo("Showing {}", Scenes::CurrentName());
    // The frames that the save takes still run, but nothing is shown on a window that may be gone: a swap might wait
    // for it for ever.
    if (m_display_failed) continue;
    Gpu::Present(Canvas::ScreenTexture(), m_pixels.x, m_pixels.y);
    SDL_GL_SwapWindow(m_window);
    FollowScreen();
  }
}

void Window::AskToEnd() {
  m_quit_asked = true;
  Frame::AskToQuit();
}

float Window::AwaitFrame() {
  using Seconds = std::chrono::duration<float>;
  const auto period = std::chrono::duration_cast<Time::duration>(Seconds(1.f / static_cast<float>(Screen::FrameCap())));
  const Time::time_point due = m_last_frame + period;
  std::this_thread::sleep_until(due);
  // A frame that is about on time counts as exactly so, or the sleep's scatter would show as jitter.
  const Time::time_point now = Time::now();
  const Time::time_point start = now - due < period / 4 ? due : now;
  return Seconds(start - std::exchange(m_last_frame, start)).count();
}

void Window::Handle(const SDL_Event& event) {
  m_input->Handle(event, m_points);
  if (event.type == SDL_QUIT) AskToEnd();
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
    Screen::SetFullScreen(!Screen::IsFullScreen());
  }
  if (event.type != SDL_WINDOWEVENT) return;
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) TakeSize();
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Frame::SetFocused(false);
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Frame::SetFocused(true);
  // The desktop moves a window when it frames it, and a title bar may push the bottom off the screen.
  if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_MOVED) FitFrame();

  const bool minimised = SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED;
  if (std::exchange(m_minimised, minimised) == minimised) return;
  AudioOutput::Suspend(minimised);
  Frame::SetAppPaused(minimised);
  m_last_frame = Time::now();
}

void Window::FitFrame() {
  if (m_full_screen || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED)) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(m_window));
  const glm::ivec2 size = FitOnDesktop(Vec2(m_points), display, m_window);
  if (Vec2(size) == m_points) return;
  SDL_SetWindowSize(m_window, size.x, size.y);
  // Centred with its frame, which SDL's own centring leaves out.
  const SDL_Rect room = RoomFor(display, m_window);
  SDL_SetWindowPosition(m_window, room.x + (room.w - size.x) / 2, room.y + (room.h - size.y) / 2);
  TakeSize();
}

void Window::TakeSize() {
  glm::ivec2 points;
  SDL_GetWindowSize(m_window, &points.x, &points.y);
  glm::ivec2 pixels;
  SDL_GL_GetDrawableSize(m_window, &pixels.x, &pixels.y);
  // SDL gives the size that it asked for, which a display without a window manager may not have given: the interface
  // would be laid out for the screen and cut off by the window.
  if (const auto real = XConnection::InsideSize(m_window); real && *real != pixels && real->x > 0 && real->y > 0) {
    points = Vec2(*real) * Vec2(points) / Vec2(pixels);
    pixels = *real;
  }
  m_points = points;
  if (pixels != std::exchange(m_pixels, pixels)) LogInfo("Drawing at {}x{}", pixels.x, pixels.y);
  Screen::SetNativeSize(m_pixels.x, m_pixels.y);
}

void Window::FollowScreen() {
  if (m_full_screen != Screen::IsFullScreen()) {
    m_full_screen = !m_full_screen;
    SDL_SetWindowFullscreen(m_window, m_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  const Vec2 wanted(Screen::NativeWidth(), Screen::NativeHeight());
  if (wanted == Vec2(m_pixels)) return;
  const glm::ivec2 size =
      FitOnDesktop(wanted * m_points / Vec2(m_pixels), std::max(0, SDL_GetWindowDisplayIndex(m_window)), m_window);
  if (!m_full_screen) SDL_SetWindowSize(m_window, size.x, size.y);
  // The desktop may have refused, or given another size.
  TakeSize();
}

}  // namespace vantora
