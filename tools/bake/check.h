#pragma once

#include <string>
#include <vector>

namespace vantora::bake {

struct CheckResult {
  std::vector<std::string> errors;
  std::vector<std::string> unused_classes;  ///< Components that no scene or template has.
};

/// Loads all that is in a folder of baked content as the game would, without running any of it, and asks every
/// component and the rules of game_checks.h what is wrong.
CheckResult CheckBakedContent(const std::string& folder);

}  // namespace vantora::bake
