#pragma once

#include "bake/job.h"
#include "bake/levels/description.h"
#include "bake/levels/terrain.h"

namespace vantora::bake {

/// Turns a level's "timeline" into the triggers that the camera passes, and writes the clips of their paths below
/// `folder`. Returns the triggers, as a list of scene objects.
Json WriteTimeline(Job& job, const Description& description, const Terrain& terrain, const std::string& folder);

}  // namespace vantora::bake
