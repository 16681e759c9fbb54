#pragma once

#include "bake/pictures/picture.h"

namespace vantora::bake {

/// Draws the picture recipe at `path`: layers of gradients, noise, drawings and views of models.
Picture DrawProcedural(Job& job, const std::string& path);

}  // namespace vantora::bake
