// Bends in the wind.
#pragma tag RenderType Opaque
#pragma tag ReflectionType Opaque
#define WIND
#include "include/wind.glsl"
#include "include/surface.glsl"
