#pragma once

#include "bake/models/surface.h"

namespace vantora::bake {

/// Darkens and cools the paint where the model hides the sky from itself; `strength` is 0..1. A grounded model stands
/// on y = 0, which shades its foot.
void BakeOcclusion(Model& model, float strength, bool grounded);

/// The same in two halves for one surface: how open to the sky each corner is, in their order, which is all that its
/// shape decides and takes nearly all the time; and the darkening by that, which its colours take part in.
std::vector<float> Openness(const Surface& surface, bool grounded);
void Darken(Surface& surface, const std::vector<float>& openness, float strength);

}  // namespace vantora::bake
