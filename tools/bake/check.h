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
///
/// With a `memo` file, a check that finds nothing wrong notes there what it saw. The next check with the same memo
/// and `program` then loads again only the scenes that a change can reach: those whose own files changed, such as a
/// level's ground, and those that name such a file. Any other change, such as to a template, a model or a shader,
/// may reach every scene, and so everything is checked again.
CheckResult CheckBakedContent(const std::string& folder, const std::string& memo = "", const std::string& program = "");

}  // namespace vantora::bake
