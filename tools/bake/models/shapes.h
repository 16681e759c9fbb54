#pragma once

#include <optional>

#include "bake/models/surface.h"
#include "bake/recipe.h"

namespace vantora::bake {

/// The solid that a part of a model recipe describes, in the part's own space; nothing if it names no shape.
std::optional<Surface> BuildShape(const Recipe& part, Color color);

/// A closed, flat-shaded solid through loops of equally many points, with its fronts outside whichever way they run.
Surface Skin(const std::vector<std::vector<Vec3>>& loops);
/// Between two opposite corners.
Surface Block(Vec3 low, Vec3 high, Color color);

}  // namespace vantora::bake
