#pragma once

#include <string>

#include "engine/platform/device.h"
#include "services/services.h"

namespace CLI {
class App;
}

namespace vantora {

/// The options that the game and the driver share.
struct AppOptions {
  /// Declares them, to be filled in by the parse. This must outlive it.
  void AddTo(CLI::App& command);

  std::string data_folder;     ///< Empty keeps the stores in memory.
  std::string content_folder;  ///< Empty takes the one beside the program's folder.
  int width = 0;               ///< 0 takes the device's usual size.
  int height = 0;
  DeviceProfile device = DeviceProfile::tv;
  ServiceOptions services;
};

}  // namespace vantora
