#pragma once

#include "bake/job.h"

namespace vantora::bake {

/// Synthesises each take of a recipe of content/sounds. A .wav or .ogg file there is copied as it is.
void BakeSound(Job& job);

/// Performs content/music/NAME.score as the sound "music/NAME".
void BakeMusic(Job& job);

}  // namespace vantora::bake
