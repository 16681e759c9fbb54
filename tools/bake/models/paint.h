#pragma once

#include "bake/models/surface.h"
#include "bake/recipe.h"

namespace vantora::bake {

/// The "color" and "glow" of a part or a coat, as corners hold them.
Color ReadPaint(const Recipe& recipe, Color inherited);

/// Applies one entry of a "paint" list. Edges are crisp: regions cut the triangles, and markings float above them.
void Paint(Surface& surface, const Recipe& coat);

}  // namespace vantora::bake
