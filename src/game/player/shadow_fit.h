#pragma once

#include "engine/math/rotation.h"

namespace vantora {

class Camera;

/// Sets `shadow_camera` up to look along a directional light at all that `view` sees as far as `depth`. It frames a
/// sphere and moves in whole texels, so the edges of shadows stay still while the view travels and turns.
void FitShadowCamera(Camera& shadow_camera, const Camera& view, float depth, Quat light_rotation);

}  // namespace vantora
