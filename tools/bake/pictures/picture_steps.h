#pragma once

#include "bake/pictures/picture.h"

namespace vantora::bake {

/// A drawing, a recipe, or a ready PNG or JPEG file.
void BakePicture(Job& job);
/// Packs a folder of those into one picture, and lists where each sprite lies.
void BakeAtlas(Job& job);

/// `svg_scale` serves a drawing without a "data-scale" of its own.
Picture ReadPicture(Job& job, const std::string& path, float svg_scale = 1);

}  // namespace vantora::bake
