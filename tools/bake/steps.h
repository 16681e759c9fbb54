#pragma once

#include "bake/job.h"

namespace vantora::bake {

/// The steps that the game's content goes through, slowest first.
std::vector<Step> ContentSteps();

}  // namespace vantora::bake
