// Lit, and see-through by its colour's alpha: debris, canopies, propeller discs.
#pragma queue Transparent
#pragma blend Alpha
#pragma depth Test
#pragma tag RenderType Transparent
#define SEE_THROUGH
#include "include/surface.glsl"
