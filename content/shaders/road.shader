// Lies on the ground without fighting it for depth.
#pragma queue Cutout
#pragma depth On Biased
#pragma tag RenderType Ground
#include "include/surface.glsl"
