#pragma once

#include "bake/job.h"

namespace vantora::bake {

/// Draws the characters that emoji/NAME.json lists, from an installed colour font, into pictures/NAME/CODE.png.
void BakeEmoji(Job& job);

}  // namespace vantora::bake
