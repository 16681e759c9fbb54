#pragma once

#include "bake/job.h"

namespace vantora::bake {

/// Makes each model of a recipe, or checks and copies a hand-made one. A model with a "ruin" also gets
/// models/ruins/PATH and a template of that path which is ready to collapse.
void BakeModels(Job& job);

}  // namespace vantora::bake
