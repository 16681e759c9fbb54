#pragma once

#include "bake/models/surface.h"

// Binary glTF. The format is right-handed and counts v from the top, so both functions negate x, reverse the winding
// and flip v.

namespace vantora::bake {

std::string WriteGlb(const Model& model);
/// All its nodes, as the game will see them. Throws `ContentError`.
Surface ReadGlb(const std::string& file);

}  // namespace vantora::bake
