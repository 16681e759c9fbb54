#pragma once

#include <string>
#include <vector>

// Content checks for wiring that spans several objects of the level script.

namespace vantora {

class Object;

/// Complains if running the object's events comes back to running them with neither a delay nor a counted trigger on
/// the way, which would recurse for ever.
void CheckForEndlessRun(const Object& start, std::vector<std::string>& problems);

/// Complains if none of the receiver's components has a method of that name. An empty name or no receiver is fine.
void CheckReceiver(const Object* receiver, const std::string& message, std::vector<std::string>& problems);

}  // namespace vantora
