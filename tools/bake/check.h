#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vantora::bake {

struct CheckResult {
  std::vector<std::string> errors;
  std::vector<std::string> unused_classes;  ///< Components that no scene or template has.
};

/// Where a check notes what it saw, so that the next one can leave alone what a change cannot reach.
struct CheckMemo {
  std::string file;     ///< Empty for none.
  std::string program;  ///< Another program checks everything again.
  /// Digests that the caller knows already, by path in the folder, as the baker knows those of the files it made.
  /// Only the other files are read to see whether they changed.
  std::map<std::string, std::uint64_t> digests;
};

/// Loads all that is in a folder of baked content as the game would, without running any of it, and asks every
/// component and the rules of game_checks.h what is wrong.
///
/// With a memo file, a check that finds nothing wrong notes there what it saw. The next check with the same memo
/// and program then loads again only the scenes that a change can reach: those whose own files changed, such as a
/// level's ground, and those that name such a file. A mesh or a picture whose colours alone changed reaches none, and
/// nor does a sound of the same length. Any other change, such as to a template, the shape of a model or a shader, may
/// reach every scene, and so everything is checked again.
CheckResult CheckBakedContent(const std::string& folder, const CheckMemo& memo = {});

}  // namespace vantora::bake
