#pragma once

#include <deque>
#include <functional>
#include <string>

namespace vantora {

template <class T>
class Type;

/// The line between the game and one service. Tests and play scripts use it to make the service misbehave, and to see
/// what was asked of it.
class ServiceLink {
 public:
  static void Describe(Type<ServiceLink>& type);

  bool offline = false;   ///< Every request fails.
  int fail_next = 0;      ///< So many requests fail.
  std::string fail_only;  ///< Limits `fail_next` to requests whose line in the log holds this text.
  int delay = 0;          ///< Frames that an answer takes, beyond the usual one.

  int requests = 0;
  int held_back = 0;  ///< Of `requests`, those that were not sent, for the service had failed or refused them just now.
  std::string last_request;
  std::deque<std::string> log;  ///< The latest requests, oldest first.

  /// Not offline, and the device has a network.
  bool IsUp() const;
  /// Logs a request. False if it is to fail.
  bool Admit(std::string request);
  /// Runs `answer` in the input phase of a later frame. Frames are counted, not time, so that a run can be repeated.
  void Deliver(std::function<void()> answer, int extra_frames = 0) const;

  /// Forgets the answers that are on their way, on all links.
  static void DropAnswers();
};

}  // namespace vantora
