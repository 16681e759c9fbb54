#pragma once

#include "bake/models/surface.h"

namespace vantora::bake {

/// Darkens and cools the paint where the model hides the sky from itself; `strength` is 0..1. A grounded model stands
/// on y = 0, which shades its foot.
void BakeOcclusion(Model& model, float strength, bool grounded);

}  // namespace vantora::bake
