#pragma once

// Whether something that a level marks for certain game modes or difficulties takes part in this mission.

namespace vantora {

bool AllowsGameMode(bool arcade, bool survival);
bool AllowsDifficulty(bool easy, bool medium, bool hard);

}  // namespace vantora
