// A tree that a blast is stripping, or that burns out.
#pragma queue Cutout
#pragma cull Off
#pragma tag RenderType Opaque
#pragma tag ReflectionType Opaque
#define WIND
#define BURNING
#define HOLES
#include "include/wind.glsl"
#include "include/burning.glsl"
#include "include/surface.glsl"
