#pragma once

#include "bake/job.h"

namespace vantora::bake {

/// Expands levels/NAME.json into scenes/NAME.json, with its meshes, textures and materials under levels/NAME/ of their
/// folders. Files in folders below levels/ are only there to be included.
void BakeLevel(Job& job);

}  // namespace vantora::bake
