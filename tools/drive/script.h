#pragma once

#include <istream>
#include <string>

namespace vantora {

class Playthrough;

/// Plays a script, a line at a time; docs/driver.md describes the language. Throws `ScriptError` at the first line that
/// fails, naming it and the frame.
void RunScript(std::istream& script, const std::string& name, Playthrough& playthrough);

}  // namespace vantora
