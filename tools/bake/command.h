#pragma once

#include <string>
#include <vector>

namespace vantora::bake {

/// What the command line asks for.
struct Command {
  std::string content;
  std::string output;
  bool force = false;
  bool skip_check = false;
  bool list_unused = false;
  std::string sheet;  ///< The picture to draw `subjects` into, in place of baking.
  std::vector<std::string> subjects;
};

/// Reports on the terminal, and returns the program's exit status.
int Run(const Command& command);

}  // namespace vantora::bake
