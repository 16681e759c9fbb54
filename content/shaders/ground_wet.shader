// Streets in the rain.
#pragma queue Ground
#pragma tag RenderType Ground
#define DETAIL
#define WETNESS
#include "include/wetness.glsl"
#include "include/surface.glsl"
