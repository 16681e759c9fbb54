#pragma once

#include "bake/audio/recording.h"
#include "bake/recipe.h"

namespace vantora::bake {

/// One take of a sound recipe, in mono and at its final loudness. docs/sound.md describes the recipes.
Samples Synthesize(const Recipe& sound);

}  // namespace vantora::bake
