// Built only by the tests of this folder. Both headers exist on these paths from here, so the compiler alone would take
// them; the check of a layer's includes must refuse them.
#include "../../src/app/options.h"
#include "../../src/game/core/mission_id.h"
