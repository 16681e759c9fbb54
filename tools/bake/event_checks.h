#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantora::bake {

/// Adds a line to `problems` for each row of the built-in event list that the game would drop, misread or never finish.
/// Returns the scenes that the rows lead to.
std::set<std::string> CheckEvents(std::vector<std::string>& problems);

}  // namespace vantora::bake
