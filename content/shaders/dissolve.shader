// Burns away as "_Cutoff" goes from 0 to 1.
#pragma queue Cutout
#pragma cull Off
#pragma tag RenderType Opaque
#pragma tag ReflectionType Opaque
#define BURNING
#define HOLES
#include "include/burning.glsl"
#include "include/surface.glsl"
