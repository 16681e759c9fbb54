#pragma once

#include "bake/levels/field.h"
#include "bake/models/surface.h"

namespace vantora::bake {

/// Right-angled triangles that are as large as `tolerance` allows, and meet without cracks. The heights are moved onto
/// them. The grid's sides must be multiples of 16 cells.
Surface MeshOfHeights(Field& heights, float tolerance);

}  // namespace vantora::bake
