#pragma once

#include <vector>

#include "engine/input/input.h"

union SDL_Event;

namespace vantora {

/// Feeds `Input` from the system's keyboard, mouse, touch screen, pads and accelerometer. The window owns one.
class SystemInput {
 public:
  SystemInput();
  ~SystemInput();
  SystemInput(const SystemInput&) = delete;
  SystemInput& operator=(const SystemInput&) = delete;

  /// `window_size` is in the units of the mouse's events, which on a dense display are not pixels.
  void Handle(const SDL_Event& event, Vec2 window_size);
  /// Once a frame: reads the sticks, and passes the game's wishes for cursor and keyboard on.
  void Update();

 private:
  void HandleMouseButton(int button, bool down);
  void HandleFinger(const SDL_Event& event);
  void ReopenPads();
  void ClosePads();
  void ReadSticks() const;

  std::vector<int> m_pads;              ///< Instance ids.
  std::vector<std::int64_t> m_fingers;  ///< The system's id of each of our touch ids.
  Vec2 m_mouse;
  bool m_mouse_is_touching = false;
};

}  // namespace vantora
