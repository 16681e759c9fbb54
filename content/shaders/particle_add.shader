// Fire, flashes and beams, which only add light.
#pragma queue Transparent
#pragma blend Add
#pragma depth Test
#include "include/effect.glsl"
