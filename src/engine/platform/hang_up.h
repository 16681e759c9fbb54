#pragma once

namespace vantora {

/// Turns the end of the terminal that started the game, as when it is closed or an ssh session drops, into a request to
/// end like any other. Left to the system, that signal (SIGHUP) ends the program at once, before anything is saved.
/// SDL already does the same for SIGINT and SIGTERM, whose end the window reports as a request to close.
class HangUp {
 public:
  /// From now on the signal only marks that it came. Does nothing where it is ignored, as under `nohup`.
  static void Catch();
  /// Whether the signal came since `Catch`.
  static bool Arrived();
};

}  // namespace vantora
