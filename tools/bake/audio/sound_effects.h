#pragma once

#include "bake/audio/recording.h"
#include "bake/recipe.h"

namespace vantora::bake {

/// Runs mono samples through a list of filters, distortion, echo and reverberation. In a loop, what rings on past the
/// end comes back in at the start.
void ApplyEffects(Samples& samples, const Recipe& effects, bool loop);

/// Takes out what lies below hearing, which would only use up headroom.
void RemoveRumble(Samples& samples, bool loop);

}  // namespace vantora::bake
