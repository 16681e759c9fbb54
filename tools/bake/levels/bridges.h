#pragma once

#include "bake/levels/scatter.h"

namespace vantora::bake {

/// A bridge wherever a road crosses water, unless the road says `"bridge": false`.
std::vector<Prop> BuildBridges(const Terrain& terrain);

}  // namespace vantora::bake
