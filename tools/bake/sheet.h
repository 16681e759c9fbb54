#pragma once

#include <string>
#include <vector>

namespace vantora::bake {

/// Draws a contact sheet, straight from the sources, into a PNG file. A subject is a file or folder of models, pictures
/// or atlases; a level, for its map; or "levels/NAME@Z,Z...", for the game's views from there. Throws `ContentError`.
void DrawSheet(const std::string& content, const std::vector<std::string>& subjects, const std::string& file);

}  // namespace vantora::bake
