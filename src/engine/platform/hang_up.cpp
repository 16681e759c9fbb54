#include "engine/platform/hang_up.h"

#include <csignal>

namespace vantora {
namespace {

volatile std::sig_atomic_t s_arrived = 0;

// A signal may come in the middle of anything, an allocation or a lock: a mark is all that is safe to do here.
extern "C" void MarkHangUp(int) { s_arrived = 1; }

}  // namespace

void HangUp::Catch() {
  struct sigaction action {};
  sigaction(SIGHUP, nullptr, &action);
  if (action.sa_handler == SIG_IGN) return;
  action = {};
  action.sa_handler = MarkHangUp;
  sigemptyset(&action.sa_mask);
  // Waits for the display or the disk go on after it rather than failing.
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

bool HangUp::Arrived() { return s_arrived != 0; }

}  // namespace vantora
