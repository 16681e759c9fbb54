#pragma once

#include "bake/pictures/picture.h"

namespace vantora::bake {

/// For "levels/NAME", its map; for "levels/NAME@Z,Z...", what the game's two cameras see from each of those places.
/// Captions say how much of the drawing budget the landscape takes.
std::vector<Figure> DrawLevelViews(Job& job, const std::string& subject);

}  // namespace vantora::bake
