#pragma once

#include "bake/models/surface.h"

namespace vantora::bake {

/// Removes the corners that neither shape nor paint needs, most of which were left by cutting. No surface and no edge
/// of paint moves by much more than `tolerance` at one removal.
void Simplify(Surface& surface, float tolerance);

}  // namespace vantora::bake
