#pragma once

#include <exception>
#include <string_view>

namespace vantora {

/// Where the online code reports what it is doing. It records nothing; fill in the bodies to trace a synchronisation.
class QyrLogger {
 public:
  static void LogException(const std::exception& error) {}
  static void LogInfo(std::string_view text) {}
};

}  // namespace vantora
