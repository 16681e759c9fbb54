// Smoke, dust and anything else that hides what is behind it.
#pragma queue Transparent
#pragma blend Alpha
#pragma depth Test
#include "include/effect.glsl"
