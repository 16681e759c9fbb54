#pragma once

#include "bake/models/surface.h"
#include "bake/recipe.h"

namespace vantora::bake {

/// What is left of a model once it is destroyed, all in the model's space.
struct Ruin {
  Surface stump;                ///< Scorched, broken walls in a heap of rubble. Empty for what flies.
  std::vector<Surface> pieces;  ///< The rest, in chunks that can fall.
};

/// `settings` is the value of a model's "ruin".
Ruin Demolish(const Surface& intact, const Recipe& settings);

}  // namespace vantora::bake
