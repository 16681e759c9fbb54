// Anything solid.
#pragma tag RenderType Opaque
#pragma tag ReflectionType Opaque
#include "include/surface.glsl"
