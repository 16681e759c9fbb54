#include "engine/platform/x_connection.h"

#include <unistd.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <utility>

#include "engine/base/log.h"

namespace vantora {
namespace {

std::function<void()> s_save;
std::atomic<bool> s_failed = false;
Display* s_display = nullptr;
XErrorHandler s_previous_error_handler = nullptr;
XIOErrorHandler s_previous_io_handler = nullptr;

// Only the first fault is told: a window that has gone makes every later request fail too.
int OnRefusal(Display* display, XErrorEvent* error) {
  if (!s_failed.exchange(true)) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    LogWarning("The display refused a request ({}, request {}): the game ends", text,
               static_cast<int>(error->request_code));
  }
  return 0;
}

[[noreturn]] void Leave() {
  // Neither the static destructors nor the X library's exit handlers may run: they would talk to a display that is
  // gone.
  std::fflush(nullptr);
  _exit(0);
}

// The X library ends the program when this returns, and it may be called again from within `save` if that touches the
// display, hence the guard.
int OnLostConnection(Display*) {
  static bool saving = false;
  s_failed = true;
  if (std::exchange(saving, true)) Leave();
  LogWarning("The connection to the display is lost: the game saves and ends");
  if (s_save) s_save();
  Leave();
}

}  // namespace

void XConnection::TakeFaults(SDL_Window* window, std::function<void()> save) {
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return;
  ReleaseFaults();
  s_display = system.info.x11.display;
  s_save = std::move(save);
  s_failed = false;
  s_previous_error_handler = XSetErrorHandler(OnRefusal);
  s_previous_io_handler = XSetIOErrorHandler(OnLostConnection);
}

void XConnection::ReleaseFaults() {
  if (!std::exchange(s_display, nullptr)) return;
  XSetErrorHandler(s_previous_error_handler);
  XSetIOErrorHandler(s_previous_io_handler);
  s_save = nullptr;
}

void XConnection::Settle() {
  if (s_display) XSync(s_display, False);
}

bool XConnection::Failed() { return s_failed; }

std::optional<glm::ivec2> XConnection::InsideSize(SDL_Window* window) {
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  if (s_failed || !SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return std::nullopt;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(system.info.x11.display, system.info.x11.window, &attributes)) return std::nullopt;
  return glm::ivec2(attributes.width, attributes.height);
}

}  // namespace vantora
