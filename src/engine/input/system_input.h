#pragma once

#include <cstdint>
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

  /// Whether the event puts a key, mouse button, pad button or finger down; a key that repeats is not.
  static bool IsPress(const SDL_Event& event);

  /// Before the events that a frame takes: it will have `frame_time` (`Clock::RealTime`), and stands for now.
  void StartEvents(float frame_time);
  /// `window_size` is in the units of the mouse's events, which on a dense display are not pixels.
  void Handle(const SDL_Event& event, Vec2 window_size);
  /// Once a frame, after its events: reads the sticks, and passes the game's wishes for cursor and keyboard on.
  void Update();

 private:
  /// When the event happened.
  FedAt TimeOf(const SDL_Event& event) const;
  void HandleMouseButton(int button, bool down, FedAt at);
  void HandleFinger(const SDL_Event& event, FedAt at);
  void HandleWindow(const SDL_Event& event, FedAt at);
  void ReopenPads();
  void ClosePads();
  void ReadSticks() const;

  std::vector<int> m_pads;              ///< Instance ids.
  std::vector<std::int64_t> m_fingers;  ///< The system's id of each of our touch ids.
  Vec2 m_mouse;
  bool m_mouse_is_touching = false;
  float m_frame_time = 0;
  // In SDL's milliseconds.
  std::uint32_t m_frame_ticks = 0;   ///< As the frame began.
  std::uint32_t m_polled_ticks = 0;  ///< When the last frame's events had all been read.
};

}  // namespace vantora
