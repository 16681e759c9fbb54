/*
 * Picks the flag for the current mode or difficulty; any mode but survival counts as arcade, and
 * an unlisted difficulty is allowed.
 */
#include "game/scripting/level_filter.h"

#include "game/core/globals.h"

namespace vantora {

bool AllowsGameMode(bool arcade, bool survival) { return globals::IsSurvival() ? survival : arcade; }

bool AllowsDifficulty(bool easy, bool medium, bool hard) {
  switch (globals::s_difficulty) {
    case eDifficulty::EASY: return easy;
    case eDifficulty::MEDIUM: return medium;
    case eDifficulty::HARD: return hard;
  }
  return true;
}

}  // namespace vantora
