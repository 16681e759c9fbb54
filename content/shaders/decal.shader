// A mark that lies on a surface.
#pragma queue Decal
#pragma blend Alpha
#pragma depth Test Biased
#include "include/effect.glsl"
