#pragma once

#include "bake/audio/recording.h"
#include "bake/recipe.h"

namespace vantora::bake {

/// A frequency for each of `frames`, from a number or from [[seconds, hertz], ...]. It glides evenly in pitch between
/// the points, and holds outside them.
Samples ReadSweep(const Recipe& recipe, int frames);

}  // namespace vantora::bake
