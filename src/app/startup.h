#pragma once

#include "app/options.h"

namespace vantora {

/// The running game, without whatever runs its frames. Make a window or context after it, and end that first.
class Startup {
 public:
  /// Finds the content, sets device and screen up, opens the stores, starts the services, and asks for the boot scene,
  /// which the first frame loads. Throws a `std::runtime_error` whose text is meant for the user.
  explicit Startup(const AppOptions& options);
  /// Ends the scene, which saves, and closes the services and stores.
  ~Startup();
  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;
};

}  // namespace vantora
